/*
 * Turns text into the 7-bit bytes sent to the controller, and a port text into a port number.
 */
#include "protocol/WireText.h"

#include "protocol/WireTexts.h"

namespace protocol {

QByteArray toAscii(const QString &text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is stepped over as a whole, so its code point yields one "?", not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        bytes.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
    }
    return bytes;
}

quint16 portOf(const QString &text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 && value <= 65535 ? quint16(value) : ControllerPort;
}

} // namespace protocol
