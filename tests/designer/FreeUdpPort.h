#pragma once

#include <QUdpSocket>

// A UDP port of the loopback that nothing holds at the moment.
inline quint16 freeUdpPort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}
