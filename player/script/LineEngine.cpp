/*
 * Runs the line-oriented script: Run_Script feeds the source to a LineScanner whose statement sink
 * is a ScriptRun. For each statement the scanner may first name a target variable, then hand over
 * a call. The call's argument text is parsed by AL_GetPara into the reused ParaDb, the function
 * runs through RunFunction, and its result goes into the target. Variables live in a LineVariables
 * keyed by case-folded name, and a LineScriptAbort thrown by a function ends the run.
 */
#include "LineEngine.h"

#include "LineLibrary.h"
#include "ScriptHost.h"
#include "script/LineScanner.h"
#include "script/LineText.h"

#include <QVarLengthArray>

#include <array>

namespace {

// Puts finished argument tokens into the record, each kind at its next free
// position and at most ParaDb::Filled of each.
class ParaFiller {
public:
    enum class Kind { None, Number, Character, String, Variable };

    ParaFiller(const LineVariables &variables, ParaDb &mypara)
        : m_variables(variables), m_para(mypara) {}

    void store(Kind kind, QStringView token, bool forcedInteger) {
        switch (kind) {
        case Kind::None:
            break;
        case Kind::Number:
            // Blanks are trimmed first, and text that is not a whole number is stored as -1.
            put(m_para.Asingle, m_integers, StrToIntDef(trimBlanks(token), -1));
            break;
        case Kind::Character:
            put(m_para.Achar, m_characters, token.isEmpty() ? QChar(0) : token.at(0));
            break;
        case Kind::String:
            // The four-character marks [\r] and [\n] in quoted text become a real carriage return
            // and line feed.
            put(m_para.AString, m_strings,
                token.toString()
                    .replace(QStringLiteral("[\\r]"), QStringLiteral("\r"))
                    .replace(QStringLiteral("[\\n]"), QStringLiteral("\n")));
            break;
        case Kind::Variable:
            storeVariable(trimBlanks(token), forcedInteger);
            break;
        }
    }

private:
    template <typename T>
    static void put(std::array<T, ParaDb::Size> &values, int &count, T value) {
        // Tokens beyond ParaDb::Filled of one kind are dropped without notice.
        if (count < ParaDb::Filled)
            values[count++] = value;
    }

    void storeVariable(QStringView name, bool forcedInteger) {
        const int index = m_variables.indexOf(name);
        // An unknown variable stores nothing, so later arguments of its kind move up one position.
        if (index < 0)
            return;
        const QString &value = m_variables.value(index);
        if (forcedInteger)
            put(m_para.Asingle, m_integers, StrToIntDef(trimBlanks(value), -1));
        else
            put(m_para.AString, m_strings, value);
    }

    const LineVariables &m_variables;
    ParaDb &m_para;
    int m_characters = 0;
    int m_integers = 0;
    int m_strings = 0;
};

// The locals of one run: each statement runs as soon as the scanner has it.
class ScriptRun : public LineStatements {
public:
    ScriptRun(const QString &UsrPara, ScriptHost &host) : m_host(host) {
        // An empty UsrPara defines no Val at all, so a script that reads Val before assigning it
        // finds it unknown.
        if (!UsrPara.isEmpty())
            m_variables.setValue(m_variables.add(QStringLiteral("Val")), UsrPara);
    }

    void target(QStringView name) override { LastTokenVarIdx = m_variables.add(name); }

    // Ends the scan when the host is stopping.
    bool call(const LineCall &call) override {
        if (m_host.stopping())
            return false;
        AL_GetPara(call.arguments, m_variables, tmpdb);
        const QString ReturnStr = RunFunction(trimBlanks(call.name), tmpdb, m_host);
        // The target is cleared after use, so a following call without a target leaves the
        // variable alone.
        if (LastTokenVarIdx >= 0) {
            m_variables.setValue(LastTokenVarIdx, ReturnStr);
            LastTokenVarIdx = -1;
        }
        return true;
    }

private:
    ScriptHost &m_host;
    LineVariables m_variables;
    int LastTokenVarIdx = -1;
    ParaDb tmpdb;
};

} // namespace

// The returned reference points at m_key and stays valid only until the next fold; add copies it
// into the hash when inserting.
const QString &LineVariables::folded(QStringView name) const {
    if (!isAsciiText(name)) {
        m_key = name.toString().toCaseFolded();
        return m_key;
    }
    // ASCII folds to lower case.
    m_key.resize(name.size());
    QChar *out = m_key.data();
    for (const QChar c : name)
        *out++ = QChar(asciiLower(c));
    return m_key;
}

int LineVariables::indexOf(QStringView name) const {
    return UserFuntionIdx.value(folded(name), -1);
}

// A name already present, in any case, returns its existing index; otherwise an empty value is
// appended, so indices run 0, 1, 2 in order of first use.
int LineVariables::add(QStringView name) {
    const QString &key = folded(name);
    const auto found = UserFuntionIdx.constFind(key);
    if (found != UserFuntionIdx.constEnd())
        return found.value();
    UserFuntionData.append(QString());
    const int index = int(UserFuntionData.size()) - 1;
    UserFuntionIdx.insert(key, index);
    return index;
}

bool Run_Script(const QString &SourceCode, const QString &UsrPara, ScriptHost &host) {
    ScriptRun run(UsrPara, host);
    LineScanner scanner(run);
    try {
        scanner.scanScript(SourceCode);
    } catch (const LineScriptAbort &) {
        // The function ended the run at its statement; the engine reports nothing.
    }
    return true;
}

void AL_GetPara(QStringView CodeString, const LineVariables &variables, ParaDb &mypara) {
    using Kind = ParaFiller::Kind;
    // The record is reset first, because ScriptRun hands the same ParaDb to every call.
    ReSetParadb(mypara);
    // The text is read as if a blank stood before and after it.
    const qsizetype length = CodeString.size() + 2;
    const auto at = [&](qsizetype i) {
        return i == 0 || i == length - 1 ? QChar(u' ') : CodeString.at(i - 1);
    };
    ParaFiller filler(variables, mypara);
    Kind kind = Kind::None;
    bool forcedInteger = false;
    bool inString = false;
    QVarLengthArray<QChar, 64> token;
    QChar p;
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = at(i);
        if (!inString) {
            if (c == u'\'') {
                kind = Kind::Character;
            } else if (c == u'"') {
                kind = Kind::String;
            } else if (kind == Kind::None) {
                if (isnumber(c)) {
                    kind = Kind::Number;
                } else if (isASCII(c)) {
                    kind = Kind::Variable;
                    // A variable written right after '#' is read as an integer instead of text.
                    forcedInteger = p == u'#';
                }
            }
        }
        // A quote after a backslash neither opens nor closes a string, and it stays in the token
        // together with its backslash.
        const bool stringQuote = c == u'"' && p != u'\\';
        if (stringQuote)
            inString = !inString;
        const bool lastCharacter = i == length - 1;
        if (!inString && kind != Kind::None && (c == u',' || c == u'"' || lastCharacter)) {
            if (lastCharacter)
                token.append(c);
            filler.store(kind, QStringView(token.constData(), token.size()), forcedInteger);
            kind = Kind::None;
            token.clear();
        } else if (kind != Kind::None && !stringQuote && !(c == u'\'' && !inString)) {
            // Quotes that open or close a string, and apostrophes outside a string, never enter a
            // token: 'x' stores x, and "ab" stores ab.
            token.append(c);
        }
        p = c;
    }
}

QString RunFunction(QStringView CommandName, const ParaDb &CommandPara, ScriptHost &host) {
    const int command = SearchcmdID(CommandName);
    return command < 0 ? QString() : AL_RegFunction(command, CommandPara, host);
}
