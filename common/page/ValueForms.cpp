/*
 * Converts page-file attribute text to integers, colours and flags, and back again. parseInteger
 * does all numeric reading; readInteger and readColour only add the fallback, and readColour takes
 * the signed result as ARGB bits. Each writer produces text that its matching reader gives back as
 * the same value.
 */
#include "page/ValueForms.h"

#include "text/HexDigit.h"
#include "text/Rounding.h"

namespace page {

namespace {

bool isX(QChar c) {
    return c == u'x' || c == u'X';
}

} // namespace

// The text is scanned once in this order: blanks, an optional sign, an optional hexadecimal
// marker, then digits. Any character that is not a digit of the chosen base makes the whole text
// unreadable.
std::optional<int32_t> parseInteger(const QString &text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }

    bool hex = false;
    // A single "$" or "x" is enough, while "0x" needs two characters, so a lone "0" stays decimal
    // zero.
    if (i < n && (text[i] == u'$' || isX(text[i]))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && isX(text[i + 1])) {
        hex = true;
        i += 2;
    }
    // Nothing left after the sign or marker, as in "", "-" or "$", is unreadable.
    if (i == n)
        return std::nullopt;

    // Hexadecimal spans the full 32-bit pattern ("$FFFFFFFF" is -1); decimal
    // must fit a signed value, whose negative side reaches one further.
    const uint64_t base = hex ? 16 : 10;
    const uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const int digit = text::hexDigitValue(text[i]);
        if (digit < 0 || uint64_t(digit) >= base)
            return std::nullopt;
        magnitude = magnitude * base + uint64_t(digit);
        // The check runs after every digit, so the magnitude never passes 16 times the limit and
        // cannot overflow 64 bits.
        if (magnitude > limit)
            return std::nullopt;
    }
    const uint32_t pattern = uint32_t(magnitude);
    // The negation is done on unsigned bits. For example, "-2147483648" gives the magnitude
    // 0x80000000, which stays 0x80000000 and becomes INT32_MIN, and "-$1" becomes -1.
    return int32_t(negative ? 0u - pattern : pattern);
}

int32_t readInteger(const QString &text, int32_t fallback) {
    return parseInteger(text).value_or(fallback);
}

uint32_t readColour(const QString &text, uint32_t fallback) {
    const std::optional<int32_t> value = parseInteger(text);
    // The signed value is reinterpreted bit for bit: "-1" gives 0xFFFFFFFF.
    return value ? uint32_t(*value) : fallback;
}

bool readFlagExactTrue(const QString &text) {
    return text == u"true";
}

bool readFlagTrueAnyCase(const QString &text) {
    return text.compare(u"TRUE", Qt::CaseInsensitive) == 0;
}

QString writeInteger(int32_t value) {
    return QString::number(value);
}

QString writeColour(uint32_t argb) {
    // The cast writes the top bit as a minus sign, so parseInteger reads the same 32 bits back.
    return QString::number(int32_t(argb));
}

QString writeFlagExactTrue(bool on) {
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

QString writeFlagTrueAnyCase(bool on) {
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

QString writeRounded(double value) {
    // For example, 2.5 is written "2", 3.5 is written "4", and -0.5 is written "0".
    return QString::number(text::roundHalfEven(value));
}

} // namespace page
