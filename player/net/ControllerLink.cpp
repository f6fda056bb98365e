/*
 * Turns page requests into work for the link thread and turns that thread's signals back into page
 * signals. SendTCP records the target and starts the thread on first use. The worker's connect,
 * disconnect and read-end signals keep m_connected current, and its batches go straight to the
 * state reports. Status and failure texts reach the status line only while m_showTcpStatus is on.
 * The page clock drives UserTimerStep, which sends a keep-alive whenever LinkClock says one is
 * due.
 */
#include "ControllerLink.h"

#include "LinkMessages.h"
#include "protocol/WireText.h"
#include "protocol/WireTexts.h"

namespace {
constexpr int StatusTicks = 2;
constexpr int FailureTicks = 5;
constexpr int MinimumHostLength = 8;
} // namespace

ControllerLink::ControllerLink(LinkTimings timings, QObject *parent)
    : QObject(parent), m_timings(timings) {}

ControllerLink::~ControllerLink() = default;

void ControllerLink::setShowDebugData(bool on) {
    m_showDebugData = on;
    m_reports.setShowDebugData(on);
}

void ControllerLink::StartTCPClientSendThread() {
    if (TCP_SendTThread)
        return;
    // The worker gets the reports' updatingUIFromNet flag, so it can hold a batch back while the
    // main thread is still applying the previous one.
    TCP_SendTThread = std::make_unique<TThread_TCPSend>(m_timings, m_reports.updatingUIFromNet());
    LinkWorker *worker = TCP_SendTThread->worker();
    connect(worker, &LinkWorker::Connected, this, &ControllerLink::MainTCPClientConnected);
    connect(worker, &LinkWorker::Disconnected, this, &ControllerLink::MainTCPClientDisconnected);
    connect(worker, &LinkWorker::ReceiveEnded, this, &ControllerLink::MainRcvThreadTerminated);
    connect(worker, &LinkWorker::BatchReceived, &m_reports, &StateReports::UpdateUIFromSrv);
    connect(worker, &LinkWorker::SendResult, this, &ControllerLink::onSendResult);
    connect(worker, &LinkWorker::Status, this, [this](const QString &text) {
        if (m_showTcpStatus)
            emit statusText(text, StatusTicks);
        emit wantsUserTimer();
    });
}

bool ControllerLink::SendTCP(const QString &host, const QString &port, const QString &data) {
    // Short hosts are ignored before anything is recorded, so m_target and the clock stay as they
    // were.
    if (host.length() < MinimumHostLength)
        return false;
    m_target = host + QLatin1Char(':') + QString::number(protocol::portOf(port));
    m_clock.messageSent();
    // The message that starts the thread is not handed to it and false is returned; only later
    // calls reach the worker.
    if (!TCP_SendTThread) {
        StartTCPClientSendThread();
        return false;
    }
    TCP_SendTThread->Send(host, port, data);
    return true;
}

void ControllerLink::onSendResult(int code, const QString &text) {
    emit SendResult(code, text);
    // Every result is a failure: the reconnect schedule must run, and the
    // user must see why the controller does not answer.
    emit wantsUserTimer();
    if (m_showTcpStatus)
        emit failureText(m_target + QLatin1Char(' ') + text, FailureTicks);
}

void ControllerLink::UserTimerStep(const QString &targetHost, const QString &targetPort) {
    if (m_clock.tick(m_connected))
        SendTCP(targetHost, targetPort, QString::fromLatin1(protocol::KeepAlive));
}

void ControllerLink::DisconnectTCP() {
    if (TCP_SendTThread && m_connected)
        TCP_SendTThread->DisConnect();
}

void ControllerLink::MainTCPClientConnected() {
    m_connected = true;
    emit onlineChanged(true);
}

void ControllerLink::MainTCPClientDisconnected() {
    m_connected = false;
    emit wantsUserTimer();
    emit onlineChanged(false);
}

void ControllerLink::MainRcvThreadTerminated() {
    emit wantsUserTimer();
    m_connected = false;
    emit readingEnded();
    if (m_showDebugData)
        emit statusText(QString::fromUtf8(messages::MonitorThreadTerminated), StatusTicks);
}
