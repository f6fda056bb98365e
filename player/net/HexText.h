#pragma once

#include <QByteArray>
#include <QString>

namespace net {

// The bytes a script writes as hexadecimal text to a serial port: blanks go,
// then from the start every other character that is no hexadecimal digit is
// skipped, two digits make one byte, a digit followed by anything else is a
// byte alone, and reading goes on two places further. "01 0A ff" gives
// 1, 10, 255; "1 2 3" gives 0x12, 3; "F" gives 15.
QByteArray HexStrToStr(const QString &text);

} // namespace net
