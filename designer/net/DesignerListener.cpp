/*
 * Owns the designer's UDP socket and turns each datagram on it into a datagramReceived signal with
 * the sender's address as text; activate binds it once and deactivate closes it.
 */
#include "DesignerListener.h"

#include <QNetworkDatagram>

namespace studio {

DesignerListener::DesignerListener(quint16 port, QObject *parent) : QObject(parent), m_port(port) {
    connect(&m_socket, &QUdpSocket::readyRead, this, &DesignerListener::readPending);
}

bool DesignerListener::isActive() const {
    return m_socket.state() == QAbstractSocket::BoundState;
}

bool DesignerListener::activate() {
    if (isActive())
        return true;
    // DontShareAddress: while this socket holds the port, other sockets cannot bind it.
    return m_socket.bind(QHostAddress::AnyIPv4, m_port, QUdpSocket::DontShareAddress);
}

void DesignerListener::deactivate() {
    m_socket.close();
}

void DesignerListener::readPending() {
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        emit datagramReceived(datagram.data(), datagram.senderAddress().toString());
    }
}

} // namespace studio
