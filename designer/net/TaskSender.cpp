#include "TaskSender.h"

#include <QTimer>

namespace studio {

namespace {
// A controller that does not answer in this time is reported as unreachable.
constexpr int ConnectTimeoutMs = 2000;
} // namespace

void TaskSender::send(const QString &host, quint16 port, const QString &task) {
    if (m_socket)
        m_socket->abort();
    auto *socket = new QTcpSocket(this);
    m_socket = socket;
    // Controllers read ASCII; other characters are sent as "?".
    const QByteArray bytes = task.toLatin1();
    connect(socket, &QTcpSocket::connected, socket, [socket, bytes] {
        socket->write(bytes);
        socket->disconnectFromHost();
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket, host, port] {
        emit failed(host + u':' + QString::number(port) + u' ' + socket->errorString());
        socket->deleteLater();
    });
    socket->connectToHost(host, port);
    QTimer::singleShot(ConnectTimeoutMs, socket, [socket] {
        if (socket->state() != QAbstractSocket::ConnectedState)
            socket->abort();
    });
}

} // namespace studio
