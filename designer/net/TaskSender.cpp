#include "TaskSender.h"

namespace studio {

namespace {
// A controller that does not answer in this time is reported as unreachable.
constexpr int ConnectTimeoutMs = 800;
// Texts typed faster than a controller is reached wait, up to this many.
constexpr qsizetype MaxPending = 64;
} // namespace

TaskSender::TaskSender(QObject *parent) : QObject(parent) {
    m_connectTimeout.setSingleShot(true);
    m_connectTimeout.setInterval(ConnectTimeoutMs);
    connect(&m_connectTimeout, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("the controller did not answer in time")); });
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
        m_connectTimeout.stop();
        writePending();
    });
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] { fail(m_socket.errorString()); });
    // The controller's answers are not read here: they are dropped as they
    // come, so that none piles up.
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] { m_socket.readAll(); });
}

void TaskSender::send(const QString &host, quint16 port, const QString &task) {
    if (m_pending.size() >= MaxPending)
        m_pending.removeFirst();
    // Controllers read ASCII; other characters are sent as "?".
    m_pending.append(task.toLatin1());
    if (m_socket.state() == QAbstractSocket::ConnectedState && host == m_host && port == m_port) {
        writePending();
        return;
    }
    if (m_socket.state() != QAbstractSocket::UnconnectedState && (host != m_host || port != m_port))
        m_socket.abort();
    if (m_socket.state() == QAbstractSocket::UnconnectedState) {
        m_host = host;
        m_port = port;
        m_socket.connectToHost(host, port);
        m_connectTimeout.start();
    }
}

void TaskSender::writePending() {
    for (const QByteArray &text : std::as_const(m_pending)) {
        m_socket.write(text);
        emit sent(QStringLiteral("Send Data/") + QString::fromLatin1(text));
    }
    m_pending.clear();
}

void TaskSender::fail(const QString &reason) {
    m_connectTimeout.stop();
    m_pending.clear();
    m_socket.abort();
    emit failed(QStringLiteral("TCP Exception/") + reason);
}

void TaskSender::disconnectNow() {
    m_connectTimeout.stop();
    m_pending.clear();
    m_socket.abort();
}

} // namespace studio
