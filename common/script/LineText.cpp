/*
 * Trims blanks and control characters, and reads strict 32-bit decimal integers, for the
 * line-oriented script language.
 */
#include "LineText.h"

#include <optional>

namespace {

std::optional<qint32> toInt32(QStringView text) {
    int pos = 0;
    bool negative = false;
    if (pos < text.size() && (text.at(pos) == u'+' || text.at(pos) == u'-')) {
        negative = text.at(pos) == u'-';
        ++pos;
    }
    // An empty text or a lone sign holds no number.
    if (pos == text.size())
        return std::nullopt;
    // One past the largest magnitude keeps the lowest 32-bit value reachable.
    const qint64 limit = negative ? 2147483648LL : 2147483647LL;
    qint64 value = 0;
    for (; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Checked after each digit, so a long run of digits stops before the 64-bit value can
        // overflow: "2147483648" fails, while "-2147483648" gives the lowest value.
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<qint32>(negative ? -value : value);
}

} // namespace

QStringView trimBlanks(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Every character up to U+0020 counts as a blank, so tabs, CR and LF are trimmed too.
    while (first < last && text.at(first) <= u' ')
        ++first;
    while (last > first && text.at(last - 1) <= u' ')
        --last;
    return text.sliced(first, last - first);
}

QString trimBlanks(const QString &text) {
    const QStringView trimmed = trimBlanks(QStringView(text));
    // An untouched text is shared, not copied.
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

bool StrISNumber(QStringView text) {
    return toInt32(text).has_value();
}

qint32 StrToIntDef(QStringView text, qint32 fallback) {
    return toInt32(text).value_or(fallback);
}
