#pragma once

#include <QHostAddress>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

#include <deque>

namespace studio {

// One datagram of a plan, sent after a pause, from a local address (empty:
// any) to a port of the broadcast address.
struct SendStep {
    int pauseMs = 0;
    QString local;
    quint16 port = 0;
    QString text;
};

// The rule for "send to every controller": from the chosen local address
// when there is one; from the only address listed, or unbound when none
// is; otherwise from every listed address in turn, `gapMs` apart.
QList<SendStep> sweep(const QString &chosen, const QStringList &addresses, quint16 port,
                      const QString &text, int gapMs);

// Sends plans of datagrams on a thread of its own, so that the pauses
// between them never hold up the window. One socket, rebound whenever a
// step comes from another local address. Plans queue; stop() drops what is
// left and ends the thread.
class BroadcastSender : public QThread {
    Q_OBJECT
public:
    explicit BroadcastSender(QHostAddress broadcast, QObject *parent = nullptr);
    ~BroadcastSender() override;

    // Starts the thread on first use.
    void send(const QList<SendStep> &plan);
    void stop();

signals:
    // After each step; `error` is empty when it went.
    void sent(const QString &local, quint16 port, const QString &text, const QString &error);
    // The queue ran empty.
    void idle();

protected:
    void run() override;

private:
    // Waits for a step and its pause; false once stopped.
    bool nextStep(SendStep &step);

    const QHostAddress m_broadcast;
    QMutex m_mutex;
    QWaitCondition m_wake;
    std::deque<SendStep> m_queue;
    bool m_stopping = false;
};

} // namespace studio
