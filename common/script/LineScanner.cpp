/*
 * Runs a small state machine over the script, one character at a time. Between waits for a name
 * character, and InName gathers the name. AfterName waits for "(", "=", a line end or the next
 * name, and InArguments gathers arguments up to an unquoted ")" or a line end. A "name =" is
 * handed on as the target, and each finished call goes through CallNow to the statements, after
 * which the parts are cleared. LastC, the previous character, decides where arguments start, which
 * quotes count and whether a name began in AfterName.
 */
#include "LineScanner.h"

#include "LineText.h"

namespace {

const QChar CR = u'\r';

// The scratch buffer has 1024 places, one of them for the terminator of the
// longer part; characters beyond this are dropped.
constexpr qsizetype MaxPartLength = 1022;

// What stands before and after every script: the carriage return behind
// ends the last statement even without a line end.
const QString Head = QStringLiteral("\r ");
const QString Tail = QStringLiteral(" ;\r");

void appendLimited(std::u16string &buffer, QChar c) {
    if (qsizetype(buffer.size()) < MaxPartLength)
        buffer.push_back(c.unicode());
}

QStringView viewOf(const std::u16string &part) {
    return QStringView(part.data(), qsizetype(part.size()));
}

} // namespace

LineScanner::LineScanner(LineStatements &statements) : m_statements(statements) {
    for (Part *part : {&TmpString, &FunName, &FunPara})
        part->reserve(MaxPartLength);
}

bool LineScanner::scanScript(const QString &script) {
    // Positions count from the script's first character, so the head's characters get negative
    // positions.
    const QString source = Head + script + Tail;
    const qsizetype headLength = Head.size();
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (!step(source.at(i), i - headLength))
            return false;
    }
    return true;
}

bool LineScanner::step(QChar tmpC, qsizetype at) {
    bool remember = true;
    switch (processCode) {
    case Between:
        if (isASCII(tmpC))
            startName(tmpC, at);
        break;
    case InName:
        if (isASCII(tmpC)) {
            appendLimited(TmpString, tmpC);
            break;
        }
        FunName = TmpString;
        if (tmpC == u'=') {
            markTarget();
            remember = false;
        } else {
            processCode = tmpC == CR ? CallNow : AfterName;
        }
        break;
    case AfterName:
        if (LastC == u'(') {
            if (tmpC == u')') {
                processCode = CallNow;
            } else {
                TmpString.assign(1, tmpC.unicode());
                isWaitforString = tmpC == u'"';
                processCode = InArguments;
            }
        } else if (tmpC == CR || isASCII(tmpC)) {
            // A name character here begins the next name, so startName puts it in front after this
            // call. In "Now Sleep(1)" the "S" ends the call of Now and still begins "Sleep".
            LastCisUsed = isASCII(tmpC);
            processCode = CallNow;
        } else if (tmpC == u'=') {
            markTarget();
            remember = false;
        }
        break;
    case InArguments:
        // A backslash before a quote keeps it from opening or closing a string. Inside a string,
        // neither ")" nor a line end ends the arguments.
        if (tmpC == u'"' && LastC != u'\\')
            isWaitforString = !isWaitforString;
        if (!isWaitforString && ((tmpC == u')' && LastC != u'\\') || tmpC == CR)) {
            FunPara = TmpString;
            m_end = tmpC == CR ? LineCall::End::LineEnd : LineCall::End::Closed;
            processCode = CallNow;
        } else {
            appendLimited(TmpString, tmpC);
        }
        break;
    case CallNow:
        break;
    }
    if (processCode == CallNow && !callNow())
        return false;
    if (remember)
        LastC = tmpC;
    return true;
}

void LineScanner::startName(QChar tmpC, qsizetype at) {
    TmpString.clear();
    FunName.clear();
    FunPara.clear();
    m_nameStart = at;
    if (LastCisUsed) {
        TmpString.push_back(LastC.unicode());
        --m_nameStart;
    }
    TmpString.push_back(tmpC.unicode());
    LastCisUsed = false;
    processCode = InName;
}

void LineScanner::markTarget() {
    m_statements.target(trimBlanks(viewOf(TmpString)));
    processCode = Between;
    FunName.clear();
    TmpString.clear();
}

bool LineScanner::callNow() {
    // The views point into the scanner's own buffers, which are cleared right after, so a handler
    // must copy whatever it keeps.
    const LineCall call{viewOf(FunName), viewOf(FunPara), m_nameStart, m_end};
    if (!m_statements.call(call))
        return false;
    FunName.clear();
    FunPara.clear();
    TmpString.clear();
    isWaitforString = false;
    m_end = LineCall::End::Closed;
    processCode = Between;
    return true;
}
