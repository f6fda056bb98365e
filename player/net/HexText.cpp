#include "HexText.h"

namespace net {

namespace {

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

QByteArray HexStrToStr(const QString &text) {
    const QString digits = QString(text).remove(u' ').trimmed();
    QByteArray bytes;
    qsizetype i = 0;
    while (i < digits.size()) {
        const int high = hexValue(digits.at(i));
        if (high < 0) {
            ++i;
            continue;
        }
        const int low = i + 1 < digits.size() ? hexValue(digits.at(i + 1)) : -1;
        bytes.append(char(low < 0 ? high : high * 16 + low));
        i += 2;
    }
    return bytes;
}

} // namespace net
