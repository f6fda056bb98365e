/*
 * Runs one TCP socket on a thread of its own. Every socket call is posted to m_worker, which lives
 * on m_thread, while the public methods are called on the owner's thread. send queues frames under
 * m_queueLock and posts a writeQueuedFrames run only when the queue was empty; that run connects
 * if needed and empties the queue. Arriving bytes are counted in m_untakenBytes and posted back to
 * the owner's thread as received; the count drops when the owner's thread runs that posted call.
 * closeSocket sets m_closing so the socket's own disconnected signal is not reported a second
 * time.
 */
#include "ChatConnection.h"

#include <QMetaObject>
#include <QTcpSocket>

namespace {
constexpr int WriteTimeoutMs = 1000;
}

ChatConnection::ChatConnection(int connectTimeoutMs, qint64 maxUntakenBytes, QObject *parent)
    : QObject(parent), m_connectTimeoutMs(connectTimeoutMs), m_maxUntakenBytes(maxUntakenBytes) {
    m_thread.setObjectName(QStringLiteral("ChatConnection"));
    m_worker.moveToThread(&m_thread);
    m_thread.start();
    // Posted calls run in order on the worker, so every later posted call finds m_socket created.
    QMetaObject::invokeMethod(&m_worker, [this] { openSocket(); });
}

// Blocks until the worker has deleted the socket, so nothing on the worker touches it after this
// object goes. m_closing is set first, so a disconnected signal during the deletion is not
// reported.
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
    {
        const QMutexLocker locker(&m_queueLock);
        // With 64 frames queued, the next one is refused and send returns false.
        if (qsizetype(m_queue.size()) >= MaxQueuedFrames)
            return false;
        m_queue.push_back(frame);
        // Frames behind another are written by the run already asked for.
        if (m_queue.size() > 1)
            return true;
    }
    QMetaObject::invokeMethod(&m_worker, [this] { writeQueuedFrames(); });
    return true;
}

// Connects once per run. The lock is released while a frame is written, so send is never held up
// by the wait of up to 1000 ms in writeFrame.
void ChatConnection::writeQueuedFrames() {
    const bool connected = connectSocket();
    for (;;) {
        QByteArray frame;
        {
            const QMutexLocker locker(&m_queueLock);
            if (m_queue.empty())
                return;
            // Without a connection the frames are lost, as a send that fails.
            if (!connected) {
                m_queue.clear();
                return;
            }
            frame = m_queue.front();
        }
        const bool written = writeFrame(frame);
        const QMutexLocker locker(&m_queueLock);
        // A failed write drops this frame and every frame behind it; closeSocket has already
        // reported WriteEnded.
        if (written)
            m_queue.pop_front();
        else
            m_queue.clear();
    }
}

void ChatConnection::disconnectNow() {
    // Without a connection nothing ends, and nothing is reported: a relay
    // that was never set up or never reached has not broken.
    QMetaObject::invokeMethod(&m_worker, [this] {
        if (m_socket->state() != QAbstractSocket::UnconnectedState)
            closeSocket(WriteEnded);
    });
}

void ChatConnection::openSocket() {
    m_socket = new QTcpSocket;
    connect(m_socket, &QTcpSocket::readyRead, &m_worker, [this] { handOver(m_socket->readAll()); });
    connect(m_socket, &QTcpSocket::disconnected, &m_worker, [this] {
        if (!m_closing)
            emit disconnected(ReadEnded);
    });
}

// Connects synchronously on the worker for up to m_connectTimeoutMs. abort drops any half-open
// attempt first, and m_closing is cleared so a later drop of this connection is reported as
// ReadEnded. An empty host returns false without a report.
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

bool ChatConnection::writeFrame(const QByteArray &frame) {
    // A partial write, or bytes still pending after 1000 ms, counts as failure.
    if (m_socket->write(frame) != frame.size() ||
        (m_socket->bytesToWrite() > 0 && !m_socket->waitForBytesWritten(WriteTimeoutMs))) {
        closeSocket(WriteEnded);
        return false;
    }
    return true;
}

void ChatConnection::handOver(const QByteArray &bytes) {
    // Example: with the 4 MiB default and 10 bytes short of it untaken, a 20-byte piece closes the
    // socket with TooMuchUntaken and is discarded.
    if (m_untakenBytes + bytes.size() > m_maxUntakenBytes) {
        closeSocket(TooMuchUntaken);
        return;
    }
    m_untakenBytes += bytes.size();
    // Posted to this object, which lives on the owner's thread.
    QMetaObject::invokeMethod(this, [this, bytes] {
        m_untakenBytes -= bytes.size();
        emit received(bytes);
    });
}

void ChatConnection::closeSocket(int detail) {
    const bool wasOpen = m_socket->state() != QAbstractSocket::UnconnectedState;
    m_closing = true;
    m_socket->abort();
    // ReadEnded is reported only for a socket that was open; the other details are always
    // reported, even for a connect that never succeeded.
    if (wasOpen || detail != ReadEnded)
        emit disconnected(detail);
}
