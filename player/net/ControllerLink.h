#pragma once

#include "LinkClock.h"
#include "StateReports.h"
#include "TcpSendThread.h"

#include <QObject>

#include <memory>

// The player's one connection to the controller, as the main thread sees
// it: tasks and keep-alives go out through the link thread, batches come
// back to the state reports, and the link's ups and downs are told as
// signals for the page to show.
class ControllerLink : public QObject {
    Q_OBJECT
public:
    explicit ControllerLink(LinkTimings timings = {}, QObject *parent = nullptr);
    ~ControllerLink() override;

    void StartTCPClientSendThread();
    // Nothing for hosts shorter than 8 characters. The first message only
    // starts the link thread when there is none yet.
    bool SendTCP(const QString &host, const QString &port, const QString &data);
    // The link's step of the one-second page clock.
    void UserTimerStep(const QString &targetHost, const QString &targetPort);
    // Disconnects; unread input is dropped.
    void DisconnectTCP();

    bool isMainTCPClientConnected() const { return m_connected; }
    bool hasSendThread() const { return bool(TCP_SendTThread); }
    StateReports &reports() { return m_reports; }
    LinkClock &clock() { return m_clock; }
    void setShowDebugData(bool on);
    void setShowTcpStatus(bool on) { m_showTcpStatus = on; }

signals:
    // A text for the status line, with its ticks.
    void statusText(const QString &text, int delays);
    // The link lost or gained its connection: the page clock must run.
    void wantsUserTimer();
    // The link is up (true) or down (false).
    void onlineChanged(bool online);
    // The link went down while the page was told it was up (the read side
    // ended as well): the page hears of it once more.
    void readingEnded();
    // Codes 1 (connecting) and 4 (writing), with the link thread's text.
    void SendResult(int code, const QString &text);
    // Why a task did not reach the controller, for the status line.
    void failureText(const QString &text, int delays);

private:
    void onSendResult(int code, const QString &text);
    void MainTCPClientConnected();
    void MainTCPClientDisconnected();
    void MainRcvThreadTerminated();

    const LinkTimings m_timings;
    StateReports m_reports;
    LinkClock m_clock;
    std::unique_ptr<TThread_TCPSend> TCP_SendTThread;
    // host:port of the last task, to say where a failure happened.
    QString m_target;
    bool m_connected = false;
    bool m_showTcpStatus = true;
    bool m_showDebugData = false;
};
