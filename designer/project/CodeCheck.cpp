#include "CodeCheck.h"

#include "base/Messages.h"
#include "script/LineCommands.h"
#include "script/LineScanner.h"
#include "script/LineText.h"

#include <QRegularExpression>

#include <lua.hpp>

#include <memory>

namespace studio::code {

namespace {

namespace msg = messages::code;

// The line of a position in the code, counted from 1.
int lineAt(const QString &code, qsizetype position) {
    const qsizetype end = qBound<qsizetype>(0, position, code.size());
    return int(QStringView(code).first(end).count(u'\n')) + 1;
}

// The code as the player hands it to its engine, with "\r\n" line ends. A
// header left at the start of the first line ("_ENG=1;a=1") is blanked: it
// is the engine's mark, not a call.
QString engineText(const QString &code) {
    QString text = code;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(u'\n', QStringLiteral("\r\n"));
    const QString header = QStringLiteral("_ENG=1;");
    if (text.startsWith(header))
        text.replace(0, header.size(), QString(header.size(), u' '));
    return text;
}

// Stops at the first call the player would not run as written.
class CallChecker : public LineStatements {
public:
    explicit CallChecker(const QString &code) : m_code(code) {}

    void target(QStringView) override {}

    bool call(const LineCall &call) override {
        const QStringView name = trimBlanks(call.name);
        if (!lineCommandRuns(SearchcmdID(name)))
            m_problem = CodeProblem{lineAt(m_code, call.nameStart),
                                    ui(msg::UnknownFunction).arg(name.toString())};
        else if (call.end == LineCall::End::LineEnd)
            m_problem = CodeProblem{lineAt(m_code, call.nameStart),
                                    ui(msg::ArgumentsOpen).arg(name.toString())};
        return !m_problem;
    }

    std::optional<CodeProblem> m_problem;

private:
    const QString &m_code;
};

std::optional<CodeProblem> checkLineCode(const QString &code) {
    const QString stored = engineText(code);
    CallChecker checker(stored);
    LineScanner scanner(checker);
    scanner.scanScript(stored);
    if (checker.m_problem)
        return checker.m_problem;
    if (scanner.stringOpen())
        return CodeProblem{lineAt(stored, scanner.openStatementStart()), ui(msg::StringOpen)};
    return std::nullopt;
}

struct StateCloser {
    void operator()(lua_State *L) const { lua_close(L); }
};

// "code:LINE: message", as Lua names the chunk below.
CodeProblem luaProblem(const QString &message) {
    static const QRegularExpression located(QStringLiteral("^code:(\\d+): (.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = located.match(message);
    if (!match.hasMatch())
        return {1, message};
    return {match.captured(1).toInt(), match.captured(2)};
}

std::optional<CodeProblem> checkLuaCode(const QString &code) {
    // The player hands Lua the code as a C string, which ends at a NUL.
    const qsizetype nul = code.indexOf(QChar(0));
    if (nul >= 0)
        return CodeProblem{lineAt(code, nul), ui(msg::NulInCode)};
    const std::unique_ptr<lua_State, StateCloser> state(luaL_newstate());
    if (!state)
        return CodeProblem{1, ui(msg::NoMemory)};
    const QByteArray bytes = code.toUtf8();
    if (luaL_loadbuffer(state.get(), bytes.constData(), size_t(bytes.size()), "=code") == 0)
        return std::nullopt;
    size_t length = 0;
    const char *message = lua_tolstring(state.get(), -1, &length);
    return luaProblem(message ? QString::fromUtf8(message, qsizetype(length)) : ui(msg::NoMemory));
}

} // namespace

std::optional<CodeProblem> checkCode(const QString &code, Language language) {
    return language == Language::Lua ? checkLuaCode(code) : checkLineCode(code);
}

} // namespace studio::code
