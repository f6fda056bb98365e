#pragma once

#include <QString>

// An action's "[Val]" stands for the parameter string of the touch, report
// or datagram that runs it. In code the parameter is outside text, so it is
// spliced as one string literal of the code's language and can never become
// code itself; in tasks and page names it is spliced as it is.
namespace protocol {

// The action is code, judged before any parameter is spliced into it.
bool isCodeAction(const QString &action);

// A Lua string literal holding exactly these characters (as UTF-8), on one
// line so that the code's line numbers stay as written.
QString luaStringLiteral(const QString &value);

// A line-language string literal that stays one argument: line breaks are
// written as the language's "[\r]" and "[\n]", a double quote keeps the
// backslash that stops it from ending the literal, and backslashes at the
// end are dropped because the language cannot hold one before the closing
// quote. The Lua mark loses its ";", so that the parameter cannot hand the
// action to Lua.
QString lineStringLiteral(const QString &value);

// The action with every "[Val]" replaced by the parameter.
QString spliceParameter(const QString &action, const QString &para);

} // namespace protocol
