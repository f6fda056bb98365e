#pragma once

#include <QString>
#include <QStringView>

#include <string>

// One complete call of a line-oriented script, as the scanner found it.
struct LineCall {
    enum class End {
        // ")" closed the argument list, or there was none.
        Closed,
        // A line end closed an argument list that ")" never did.
        LineEnd,
    };
    // Untrimmed, as gathered.
    QStringView name;
    QStringView arguments;
    // Where the name starts, counted in the script's own characters.
    qsizetype nameStart = 0;
    End end = End::Closed;
};

// What the scanner hands on, statement by statement.
class LineStatements {
public:
    virtual ~LineStatements() = default;
    // "name =": the variable that takes the result of the next call.
    virtual void target(QStringView name) = 0;
    // A complete call; false ends the scan here.
    virtual bool call(const LineCall &call) = 0;
};

// Reads a line-oriented script in a single pass, a character at a time,
// and hands each statement on as soon as it is complete.
class LineScanner {
public:
    explicit LineScanner(LineStatements &statements);

    // The whole script, as the engine reads it: the line end behind it ends
    // the last statement even without one of its own. False when a call
    // ended the scan.
    bool scanScript(const QString &script);

    // After the scan: a string was still open at the end of the script, in
    // the statement whose name starts here.
    bool stringOpen() const { return processCode == InArguments && isWaitforString; }
    qsizetype openStatementStart() const { return m_nameStart; }

private:
    enum State { Between = 0, InName = 1, AfterName = 2, InArguments = 3, CallNow = 5 };
    // The statements' parts are gathered a character at a time, so they live
    // in plain buffers whose room is kept from one statement to the next.
    using Part = std::u16string;

    bool step(QChar tmpC, qsizetype at);
    void startName(QChar tmpC, qsizetype at);
    void markTarget();
    bool callNow();

    LineStatements &m_statements;
    State processCode = Between;
    QChar LastC;
    Part TmpString;
    Part FunName;
    Part FunPara;
    bool isWaitforString = false;
    bool LastCisUsed = false;
    qsizetype m_nameStart = 0;
    LineCall::End m_end = LineCall::End::Closed;
};
