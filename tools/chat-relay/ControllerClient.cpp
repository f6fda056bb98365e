/*
 * Keeps a TCP link to the controller, sends tasks as UTF-8 text, and groups what comes back into
 * batches. Each read appends decoded text to m_batch and restarts the single-shot silence timer.
 * When that timer fires, endBatch emits the collected text. A drop to UnconnectedState flushes any
 * partial batch and arms the retry timer, which calls connectNow to reset the decoder and connect
 * again.
 */
#include "ControllerClient.h"

#include <QTcpSocket>

ControllerClient::ControllerClient(const QString &host, quint16 port, QObject *parent)
    : QObject(parent), m_host(host), m_port(port), m_socket(new QTcpSocket(this)) {
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryPause);
    connect(&m_retry, &QTimer::timeout, this, &ControllerClient::connectNow);
    m_silence.setSingleShot(true);
    m_silence.setInterval(kSilence);
    connect(&m_silence, &QTimer::timeout, this, &ControllerClient::endBatch);
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        // Tasks are short and each one is wanted at once.
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_failureTold = false;
        emit event(QStringLiteral("connected to the controller at %1").arg(address()));
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &ControllerClient::readIncoming);
    connect(m_socket, &QTcpSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::UnconnectedState)
            linkDown();
    });
}

void ControllerClient::start() {
    connectNow();
}

QString ControllerClient::address() const {
    return m_host + QLatin1Char(':') + QString::number(m_port);
}

bool ControllerClient::isConnected() const {
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

bool ControllerClient::send(const QString &task) {
    if (!isConnected())
        return false;
    m_socket->write(task.toUtf8());
    return true;
}

void ControllerClient::connectNow() {
    // Decoder state from the old link is dropped, so half a character left there is not joined to
    // the new stream.
    m_decoder.resetState();
    m_socket->connectToHost(m_host, m_port);
}

void ControllerClient::readIncoming() {
    m_batch += m_decoder.decode(m_socket->readAll());
    // Because every read restarts the timer, a batch ends only after kSilence with no data; a
    // steady stream keeps one batch growing.
    m_silence.start();
}

void ControllerClient::endBatch() {
    // The batch is empty when a drop happens with nothing read, or when the timer fires with
    // nothing collected.
    if (m_batch.isEmpty())
        return;
    const QString batch = m_batch;
    // m_batch is cleared before the emit, so the next batch starts empty whatever the slot does.
    m_batch.clear();
    emit batchReceived(batch);
}

void ControllerClient::linkDown() {
    // What came before the link dropped is as whole as it will get.
    m_silence.stop();
    endBatch();
    if (!m_failureTold) {
        emit event(QStringLiteral("no link to the controller at %1 (%2), trying again every %3 s")
                       .arg(address(), m_socket->errorString())
                       .arg(kRetryPause.count() / 1000));
        m_failureTold = true;
    }
    m_retry.start();
}
