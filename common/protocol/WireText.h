#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace protocol {

// What goes to the controller: 7-bit text, every other character (one code
// point, even outside the Basic Multilingual Plane) as one "?".
QByteArray toAscii(const QString &text);

// A port given as text: a number from 1 to 65535, else the controller's 8800.
quint16 portOf(const QString &text);

} // namespace protocol
