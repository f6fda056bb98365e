#include "LineEngine.h"

#include "LineLibrary.h"
#include "LineText.h"
#include "ScriptHost.h"

#include <QVarLengthArray>

#include <algorithm>
#include <string>

namespace {

const QChar CR = u'\r';

// The scratch buffer has 1024 places, one of them for the terminator of the
// longer part; characters beyond this are dropped.
constexpr qsizetype MaxPartLength = 1022;

// The command number of a name is its position.
const std::array<QString, 30> ALX_tokens = {
    QStringLiteral("UpdateUI"),     QStringLiteral("SendTCP"),    QStringLiteral("StrToken"),
    QStringLiteral("ShowMessage"),  QStringLiteral("SendUDP"),    QStringLiteral("Format"),
    QStringLiteral("FormatRev"),    QStringLiteral("SendSMS"),    QStringLiteral("Httpget"),
    QStringLiteral("Sleep"),        QStringLiteral("GetUIValue"), QStringLiteral("UrlEncode"),
    QStringLiteral("SecondToTime"), QStringLiteral("Close"),      QStringLiteral("Rev?"),
    QStringLiteral("Rev?"),         QStringLiteral("HttpPost"),   QStringLiteral("MidStr"),
    QStringLiteral("Trim"),         QStringLiteral("DelStr"),     QStringLiteral("Now"),
    QStringLiteral("Round"),        QStringLiteral("Inc"),        QStringLiteral("Dec"),
    QStringLiteral("Percent"),      QStringLiteral("open"),       QStringLiteral("GotoPage"),
    QStringLiteral("Div"),          QStringLiteral("Mul"),        QStringLiteral("call"),
};

bool isAsciiText(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

char16_t asciiLower(QChar c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c.unicode() + (u'a' - u'A')) : c.unicode();
}

bool equalIgnoringAsciiCase(QStringView a, QStringView b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](QChar x, QChar y) { return asciiLower(x) == asciiLower(y); });
}

// The parts of a statement are gathered a character at a time, so they live
// in plain buffers whose room is kept from one statement to the next.
using Part = std::u16string;

void appendLimited(Part &buffer, QChar c) {
    if (qsizetype(buffer.size()) < MaxPartLength)
        buffer.push_back(c.unicode());
}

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
            put(m_para.Asingle, m_integers, StrToIntDef(trimBlanks(token), -1));
            break;
        case Kind::Character:
            put(m_para.Achar, m_characters, token.isEmpty() ? QChar(0) : token.at(0));
            break;
        case Kind::String:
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
        if (count < ParaDb::Filled)
            values[count++] = value;
    }

    void storeVariable(QStringView name, bool forcedInteger) {
        const int index = m_variables.indexOf(name);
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

// The locals of one run: a single pass over the text, each statement run as
// soon as it is complete.
class ScriptRun {
public:
    ScriptRun(const QString &UsrPara, ScriptHost &host) : m_host(host) {
        for (Part *part : {&TmpString, &FunName, &FunPara})
            part->reserve(MaxPartLength);
        if (!UsrPara.isEmpty())
            m_variables.setValue(m_variables.add(QStringLiteral("Val")), UsrPara);
    }

    // Stops early when the host is stopping.
    void scan(const QString &source) {
        for (const QChar tmpC : source) {
            if (!step(tmpC))
                return;
        }
    }

private:
    enum State { Between = 0, InName = 1, AfterName = 2, InArguments = 3, CallNow = 5 };

    bool step(QChar tmpC) {
        bool remember = true;
        switch (processCode) {
        case Between:
            if (isASCII(tmpC))
                startName(tmpC);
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
                LastCisUsed = isASCII(tmpC);
                processCode = CallNow;
            } else if (tmpC == u'=') {
                markTarget();
                remember = false;
            }
            break;
        case InArguments:
            if (tmpC == u'"' && LastC != u'\\')
                isWaitforString = !isWaitforString;
            if (!isWaitforString && ((tmpC == u')' && LastC != u'\\') || tmpC == CR)) {
                FunPara = TmpString;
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

    void startName(QChar tmpC) {
        TmpString.clear();
        FunName.clear();
        FunPara.clear();
        if (LastCisUsed)
            TmpString.push_back(LastC.unicode());
        TmpString.push_back(tmpC.unicode());
        LastCisUsed = false;
        processCode = InName;
    }

    void markTarget() {
        LastTokenVarIdx = m_variables.add(trimBlanks(QStringView(TmpString)));
        processCode = Between;
        FunName.clear();
        TmpString.clear();
    }

    bool callNow() {
        if (m_host.stopping())
            return false;
        AL_GetPara(FunPara, m_variables, tmpdb);
        const QString ReturnStr = RunFunction(trimBlanks(QStringView(FunName)), tmpdb, m_host);
        if (LastTokenVarIdx >= 0) {
            m_variables.setValue(LastTokenVarIdx, ReturnStr);
            LastTokenVarIdx = -1;
        }
        FunName.clear();
        FunPara.clear();
        TmpString.clear();
        isWaitforString = false;
        processCode = Between;
        return true;
    }

    ScriptHost &m_host;
    State processCode = Between;
    QChar LastC;
    Part TmpString;
    Part FunName;
    Part FunPara;
    bool isWaitforString = false;
    bool LastCisUsed = false;
    LineVariables m_variables;
    int LastTokenVarIdx = -1;
    ParaDb tmpdb;
};

} // namespace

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
    // The carriage return behind ends the last statement even without a line end.
    const QString source = QStringLiteral("\r ") + SourceCode + QStringLiteral(" ;\r");
    ScriptRun run(UsrPara, host);
    try {
        run.scan(source);
    } catch (const LineScriptAbort &) {
        // The function ended the run at its statement; the engine reports nothing.
    }
    return true;
}

void AL_GetPara(QStringView CodeString, const LineVariables &variables, ParaDb &mypara) {
    using Kind = ParaFiller::Kind;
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
                    forcedInteger = p == u'#';
                }
            }
        }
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
            token.append(c);
        }
        p = c;
    }
}

int SearchcmdID(QStringView commandName) {
    // Script names are ASCII; anything else is folded in full first, and
    // what is left beyond ASCII then matches no name of the table.
    const QString folded =
        isAsciiText(commandName) ? QString() : commandName.toString().toCaseFolded();
    const QStringView name = folded.isNull() ? commandName : QStringView(folded);
    // In table order, so of the two "Rev?" the first number wins.
    for (int i = 0; i < int(ALX_tokens.size()); ++i) {
        if (equalIgnoringAsciiCase(name, ALX_tokens[i]))
            return i;
    }
    return -1;
}

QString RunFunction(QStringView CommandName, const ParaDb &CommandPara, ScriptHost &host) {
    const int command = SearchcmdID(CommandName);
    return command < 0 ? QString() : AL_RegFunction(command, CommandPara, host);
}
