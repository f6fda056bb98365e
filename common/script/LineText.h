#pragma once

#include <QChar>
#include <QString>

#include <algorithm>

// Character and number rules of the line-oriented script language, shared by
// its engine and its function library.

// Inline: the engine asks these for every character of a script.

// A name character: digit, ASCII letter, "`", "_", "." or "-".
inline bool isASCII(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           c == u'`' || c == u'_' || c == u'.' || c == u'-';
}
// Names are ASCII: these spare them the full folding of other texts.
inline bool isAsciiText(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}
inline char16_t asciiLower(QChar c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c.unicode() + (u'a' - u'A')) : c.unicode();
}
// A digit or ".": what starts a number argument.
inline bool isnumber(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'.';
}

// The text without leading and trailing blanks and control characters
// (every character up to the blank).
QString trimBlanks(const QString &text);
QStringView trimBlanks(QStringView text);

// An optional sign followed by decimal digits that fit 32 bits.
bool StrISNumber(QStringView text);
// The integer the text holds, or `fallback` when it holds none.
qint32 StrToIntDef(QStringView text, qint32 fallback);
