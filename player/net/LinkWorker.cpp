/*
 * Send and DisConnect may come from any thread. They record the request and queue one Execute,
 * which takes the event and connects, writes or disconnects with blocking waits. Incoming bytes
 * are decoded into allLine, and a single-shot silence timer restarts on each read. When the timer
 * fires, the batch goes to the main thread unless that thread is still applying the previous one.
 * Each connection is announced down only once, guarded by m_announcedConnection.
 */
#include "LinkWorker.h"

#include "LinkMessages.h"
#include "protocol/WireText.h"

#include <QTcpSocket>

LinkWorker::LinkWorker(LinkTimings timings, const std::atomic<bool> &mainIsApplying)
    : m_timings(timings), m_mainIsApplying(mainIsApplying) {}

void LinkWorker::Send(const QString &newIp, const QString &newPort, const QString &data) {
    const LinkRequests::Outcome outcome = m_requests.request(newIp, newPort, data);
    if (outcome == LinkRequests::Outcome::Busy)
        emit SendResult(1, QString::fromUtf8(messages::LinkBusy) + data);
    else
        wake(outcome);
}

void LinkWorker::DisConnect() {
    wake(m_requests.disconnect());
}

void LinkWorker::wake(LinkRequests::Outcome outcome) {
    // Queued, so Execute runs on the thread this object lives on, not on the caller's.
    if (outcome == LinkRequests::Outcome::Wake)
        QMetaObject::invokeMethod(this, &LinkWorker::Execute, Qt::QueuedConnection);
}

void LinkWorker::Execute() {
    const LinkRequests::Event event = m_requests.begin();
    // The socket and timer are created here on the link thread, as children of this object.
    ensureSocket();
    switch (event) {
    case LinkRequests::Connect:
        _connect();
        break;
    case LinkRequests::SendMessage:
        _SendMsg();
        break;
    case LinkRequests::Disconnect:
        _DisconnectTCP();
        break;
    case LinkRequests::None:
        break;
    }
    m_requests.finish();
}

void LinkWorker::ensureSocket() {
    if (m_socket)
        return;
    m_socket = new QTcpSocket(this);
    m_silence = new QTimer(this);
    m_silence->setSingleShot(true);
    m_silence->setInterval(m_timings.silenceMs);
    connect(m_socket, &QTcpSocket::readyRead, this, &LinkWorker::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &LinkWorker::onSocketDisconnected);
    connect(m_silence, &QTimer::timeout, this, &LinkWorker::onSilence);
}

void LinkWorker::_connect() {
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        return;
    const LinkRequests::Target target = m_requests.target();
    emit Status(QString::fromUtf8(messages::LinkConnecting) + target.ip + QLatin1Char('.'));
    m_socket->connectToHost(target.ip, protocol::portOf(target.port));
    // A blocking wait of up to connectTimeoutMs (2000 by default); on failure it reports code 1
    // and resets the socket.
    if (!m_socket->waitForConnected(m_timings.connectTimeoutMs)) {
        emit SendResult(1, m_socket->errorString());
        _DisconnectTCP();
        return;
    }
    // Tasks are short and each one is wanted at once: no waiting to fill a segment.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_requests.markConnected();
    m_announcedConnection = true;
    // A fresh decoder and buffer, so nothing left from an earlier connection joins the new one.
    m_decoder.resetState();
    allLine.clear();
    emit Status(QString::fromUtf8(messages::LinkConnected));
    emit Connected();
    // The message that asked for the connection is written at once.
    _SendMsg();
}

void LinkWorker::_SendMsg() {
    const QString pending = m_requests.pending();
    // An empty pending message is reported as a code 4 failure as well.
    if (m_socket->state() != QAbstractSocket::ConnectedState || pending.isEmpty()) {
        emit SendResult(4, QString::fromUtf8(messages::LinkConnectFail) + pending);
        return;
    }
    const QByteArray bytes = protocol::toAscii(pending);
    if (m_socket->write(bytes) != bytes.size() ||
        (m_socket->bytesToWrite() > 0 && !m_socket->waitForBytesWritten(m_timings.readTimeoutMs))) {
        emit SendResult(4, m_socket->errorString());
        _DisconnectTCP();
        return;
    }
    m_requests.written(pending);
}

void LinkWorker::_DisconnectTCP() {
    m_requests.markDisconnected();
    // Unread input is dropped with the connection.
    m_socket->abort();
    // The drop is announced here; if the socket's disconnected signal also arrives, the cleared
    // m_announcedConnection stops a second announcement.
    onSocketDisconnected();
}

void LinkWorker::onSocketDisconnected() {
    if (!m_announcedConnection)
        return;
    m_announcedConnection = false;
    const bool dropped = m_requests.markDisconnected();
    m_silence->stop();
    allLine.clear();
    emit Status(QString::fromUtf8(messages::LinkDisconnected));
    emit Disconnected();
    // The controller went away while we were reading: reading has ended too.
    if (dropped)
        emit ReceiveEnded();
}

void LinkWorker::onReadyRead() {
    // The decoder keeps a character split across two reads for the next one.
    allLine += m_decoder.decode(m_socket->readAll());
    m_silence->start();
}

void LinkWorker::onSilence() {
    if (allLine.isEmpty())
        return;
    // While the main thread is applying, the text is kept and checked again one silence later,
    // with any new data appended meanwhile.
    if (m_mainIsApplying) {
        m_silence->start();
        return;
    }
    emit BatchReceived(allLine);
    allLine.clear();
}
