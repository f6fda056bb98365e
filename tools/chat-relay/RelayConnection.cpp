#include "RelayConnection.h"

#include "PeerName.h"

#include <QTcpSocket>

RelayConnection::RelayConnection(QTcpSocket *socket, QObject *parent)
    : QObject(parent), m_socket(socket),
      m_peer(peerName(socket->peerAddress(), socket->peerPort())) {
    // As a child the socket goes after this object's connections are cut, so
    // its last signals reach nobody half destroyed.
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &RelayConnection::readIncoming);
    connect(m_socket, &QTcpSocket::disconnected, this, &RelayConnection::closed);
}

void RelayConnection::send(const QByteArray &frame) {
    m_socket->write(frame);
}

void RelayConnection::readIncoming() {
    for (const QJsonObject &message : m_reader.read(m_socket->readAll()))
        emit received(message);
}
