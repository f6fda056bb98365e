/*
 * Splices the parameter of a touch, report or datagram into an action at each "[Val]". Plain
 * actions take the parameter as it is. Code actions take it as one string literal, escaped for Lua
 * when the action holds the Lua mark and for the line language otherwise.
 */
#include "ParameterSplice.h"

#include "WireTexts.h"

namespace protocol {

namespace {
const QLatin1StringView ValMark("[Val]");
}

bool isCodeAction(const QString &action) {
    return action.contains(QLatin1String(CodeMark));
}

QString luaStringLiteral(const QString &value) {
    QString literal(QLatin1Char('"'));
    // Works on the UTF-8 bytes, so each byte outside printable ASCII, and each quote or backslash,
    // becomes a three-digit decimal escape: a line feed gives \010 and a quote gives \034.
    for (const char byte : value.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\')
            literal += QLatin1Char(char(c));
        else
            literal += QStringLiteral("\\%1").arg(c, 3, 10, QLatin1Char('0'));
    }
    return literal + QLatin1Char('"');
}

QString lineStringLiteral(const QString &value) {
    QString content = value;
    content.replace(QLatin1Char('"'), QLatin1String("\\\""));
    content.replace(QLatin1Char('\r'), QLatin1String("[\\r]"));
    content.replace(QLatin1Char('\n'), QLatin1String("[\\n]"));
    while (content.endsWith(QLatin1Char('\\')))
        content.chop(1);
    // The Lua mark anywhere in the text would hand the whole action to Lua,
    // where this literal is no literal.
    const QLatin1StringView luaMark(LuaCodeMark);
    // Repeated because one pass can leave a new mark behind: "_ENG=2_ENG=2;;" becomes
    // "_ENG=2_ENG=2;".
    while (content.contains(luaMark))
        content.replace(luaMark, luaMark.chopped(1));
    return QLatin1Char('"') + content + QLatin1Char('"');
}

QString spliceParameter(const QString &action, const QString &para) {
    if (!action.contains(ValMark))
        return action;
    QString spliced = action;
    if (!isCodeAction(action))
        return spliced.replace(ValMark, para);
    const bool lua = action.contains(QLatin1String(LuaCodeMark));
    return spliced.replace(ValMark, lua ? luaStringLiteral(para) : lineStringLiteral(para));
}

} // namespace protocol
