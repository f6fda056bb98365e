/*
 * Turns a script's hexadecimal text into raw bytes, one or two digits per byte.
 */
#include "HexText.h"

#include "text/HexDigit.h"

namespace net {

QByteArray HexStrToStr(const QString &text) {
    const QString digits = QString(text).remove(u' ').trimmed();
    QByteArray bytes;
    qsizetype i = 0;
    while (i < digits.size()) {
        const int high = text::hexDigitValue(digits.at(i));
        if (high < 0) {
            ++i;
            continue;
        }
        const int low = i + 1 < digits.size() ? text::hexDigitValue(digits.at(i + 1)) : -1;
        // With "AG1", A meets a non-digit and becomes byte 10 alone; the step of two passes over
        // G, then 1 becomes byte 1.
        bytes.append(char(low < 0 ? high : high * 16 + low));
        i += 2;
    }
    return bytes;
}

} // namespace net
