#include "RelayConnection.h"

#include "PeerName.h"

#include <QTcpSocket>

RelayConnection::RelayConnection(QTcpSocket *socket, const RelayLimits &limits, QObject *parent)
    : QObject(parent), m_socket(socket),
      m_peer(peerName(socket->peerAddress(), socket->peerPort())), m_limits(limits) {
    // As a child the socket goes after this object's connections are cut, so
    // its last signals reach nobody half destroyed.
    m_socket->setParent(this);
    // What is read at a time stays within a frame's bound too.
    m_socket->setReadBufferSize(qMax<qint64>(m_limits.partialFrameBytes, 1));
    connect(m_socket, &QTcpSocket::readyRead, this, &RelayConnection::readIncoming);
    connect(m_socket, &QTcpSocket::disconnected, this, &RelayConnection::tellClosed);
    m_loginTime.setSingleShot(true);
    m_loginTime.setInterval(m_limits.loginTime);
    connect(&m_loginTime, &QTimer::timeout, this, [this] {
        cutOff(QStringLiteral("no login within %1 ms").arg(m_limits.loginTime.count()));
    });
    m_loginTime.start();
}

void RelayConnection::setUser(const QString &user) {
    m_user = user;
    if (!user.isEmpty())
        m_loginTime.stop();
    else if (!m_loginTime.isActive() && !m_cut && !m_closedTold)
        m_loginTime.start();
}

void RelayConnection::send(const QByteArray &frame) {
    if (m_cut)
        return;
    const qint64 waiting = m_socket->bytesToWrite() + frame.size();
    if (waiting > m_limits.outgoingBytes) {
        cutOff(QStringLiteral("it takes too little of what is sent to it: %1 bytes would wait, "
                              "more than %2")
                   .arg(waiting)
                   .arg(m_limits.outgoingBytes));
        return;
    }
    m_socket->write(frame);
}

qint64 RelayConnection::bufferedBytes() const {
    return m_socket->bytesToWrite() + m_reader.pending();
}

void RelayConnection::readIncoming() {
    const QList<QJsonObject> messages = m_reader.read(m_socket->readAll());
    for (const QJsonObject &message : messages) {
        // What a message sets off may cut this connection.
        if (m_cut)
            return;
        emit received(message);
    }
    if (!m_cut && m_reader.pending() > m_limits.partialFrameBytes)
        cutOff(QStringLiteral("a frame longer than %1 bytes").arg(m_limits.partialFrameBytes));
}

void RelayConnection::cutOff(const QString &reason) {
    m_cut = true;
    m_loginTime.stop();
    emit cut(reason);
    // Whatever waits to be sent goes at once, with the connection.
    m_socket->abort();
    m_reader = protocol::ChatFrameReader();
    tellClosed();
}

void RelayConnection::tellClosed() {
    if (m_closedTold)
        return;
    m_closedTold = true;
    emit closed();
}
