/*
 * Probes one TCP port. The constructor starts both the timer and the connection, and whichever of
 * connected, error or timeout comes first calls finish, which records the outcome, stops the
 * timer, drops the connection and emits finished.
 */
#include "TcpProbe.h"

namespace studio {

TcpProbe::TcpProbe(const QString &host, quint16 port, std::chrono::milliseconds wait,
                   QObject *parent)
    : QObject(parent) {
    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this,
            [this] { finish(false, QStringLiteral("no answer in time")); });
    connect(&m_socket, &QTcpSocket::connected, this, [this] { finish(true, QString()); });
    connect(&m_socket, &QTcpSocket::errorOccurred, this,
            [this] { finish(false, m_socket.errorString()); });
    m_wait.start(wait);
    m_socket.connectToHost(host, port);
}

void TcpProbe::finish(bool answered, const QString &reason) {
    // Only the first outcome counts.
    if (m_done)
        return;
    m_done = true;
    m_answered = answered;
    m_reason = reason;
    m_wait.stop();
    m_socket.abort();
    emit finished();
}

} // namespace studio
