#include "ChatConnection.h"

#include <QMetaObject>
#include <QTcpSocket>

namespace {
constexpr int WriteTimeoutMs = 1000;
}

ChatConnection::ChatConnection(int connectTimeoutMs, QObject *parent)
    : QObject(parent), m_connectTimeoutMs(connectTimeoutMs) {
    m_thread.setObjectName(QStringLiteral("ChatConnection"));
    m_worker.moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(&m_worker, [this] { openSocket(); });
}

ChatConnection::~ChatConnection() {
    // Waits at most for a connect under way.
    QMetaObject::invokeMethod(
        &m_worker,
        [this] {
            m_closing = true;
            delete m_socket;
            m_socket = nullptr;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void ChatConnection::connectTo(const QString &host, quint16 port) {
    QMetaObject::invokeMethod(&m_worker, [this, host, port] {
        m_host = host;
        m_port = port;
        connectSocket();
    });
}

bool ChatConnection::send(const QByteArray &frame) {
    if (m_busy.exchange(true))
        return false;
    QMetaObject::invokeMethod(&m_worker, [this, frame] {
        if (connectSocket())
            writeFrame(frame);
        m_busy = false;
    });
    return true;
}

void ChatConnection::disconnectNow() {
    QMetaObject::invokeMethod(&m_worker, [this] { closeSocket(WriteEnded); });
}

void ChatConnection::openSocket() {
    m_socket = new QTcpSocket;
    connect(m_socket, &QTcpSocket::readyRead, &m_worker,
            [this] { emit received(m_socket->readAll()); });
    connect(m_socket, &QTcpSocket::disconnected, &m_worker, [this] {
        if (!m_closing)
            emit disconnected(ReadEnded);
    });
}

bool ChatConnection::connectSocket() {
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        return true;
    if (m_host.isEmpty())
        return false;
    m_closing = false;
    m_socket->abort();
    m_socket->connectToHost(m_host, m_port);
    if (!m_socket->waitForConnected(m_connectTimeoutMs)) {
        closeSocket(WriteEnded);
        return false;
    }
    emit connected();
    return true;
}

void ChatConnection::writeFrame(const QByteArray &frame) {
    if (m_socket->write(frame) != frame.size() ||
        (m_socket->bytesToWrite() > 0 && !m_socket->waitForBytesWritten(WriteTimeoutMs)))
        closeSocket(WriteEnded);
}

void ChatConnection::closeSocket(int detail) {
    const bool wasOpen = m_socket->state() != QAbstractSocket::UnconnectedState;
    m_closing = true;
    m_socket->abort();
    if (wasOpen || detail == WriteEnded)
        emit disconnected(detail);
}
