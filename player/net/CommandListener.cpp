/*
 * Binds a UDP socket to the configured port and, on each readyRead, drains every pending datagram
 * and emits the valid ones as UTF-8 text with their sender.
 */
#include "CommandListener.h"

#include <QNetworkDatagram>

CommandListener::CommandListener(quint16 port, QObject *parent) : QObject(parent), m_port(port) {
    connect(&m_socket, &QUdpSocket::readyRead, this, &CommandListener::readPending);
}

QString CommandListener::StartUDPServer() {
    if (isActive())
        return QString();
    if (!m_socket.bind(QHostAddress::AnyIPv4, m_port, QAbstractSocket::DontShareAddress))
        return m_socket.errorString();
    return QString();
}

void CommandListener::stop() {
    m_socket.close();
}

bool CommandListener::isActive() const {
    return m_socket.state() == QAbstractSocket::BoundState;
}

quint16 CommandListener::port() const {
    // While bound this is the port actually in use, else the configured one; with a configured
    // port of 0 the two differ, because the system picks the bound port.
    return isActive() ? m_socket.localPort() : m_port;
}

void CommandListener::readPending() {
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        if (!datagram.isValid())
            continue;
        emit received(QString::fromUtf8(datagram.data()), datagram.senderAddress().toString());
    }
}
