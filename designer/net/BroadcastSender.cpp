/*
 * sweep turns one send request into a list of SendStep. BroadcastSender queues those steps under
 * m_mutex, and its thread takes them one at a time in nextStep, waiting on m_wake for work and for
 * each step's pause. run() then sends each datagram from a socket bound to the step's local
 * address. stop() sets m_stopping, empties the queue, wakes the thread and waits for it to end.
 * send() clears m_stopping, so a stopped sender can be started again.
 */
#include "BroadcastSender.h"

#include <QDeadlineTimer>
#include <QUdpSocket>

namespace studio {

QList<SendStep> sweep(const QString &chosen, const QStringList &addresses, quint16 port,
                      const QString &text, int gapMs) {
    if (!chosen.isEmpty())
        return {{0, chosen, port, text}};
    // One address listed: from it, which is the one network there is; and a
    // list narrowed to the loopback keeps the request there.
    if (addresses.size() < 2)
        return {{0, addresses.value(0), port, text}};
    QList<SendStep> plan;
    for (const QString &address : addresses)
        plan.append({plan.isEmpty() ? 0 : gapMs, address, port, text});
    return plan;
}

BroadcastSender::BroadcastSender(QHostAddress broadcast, QObject *parent)
    : QThread(parent), m_broadcast(std::move(broadcast)) {}

BroadcastSender::~BroadcastSender() {
    stop();
}

void BroadcastSender::send(const QList<SendStep> &plan) {
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = false;
        m_queue.insert(m_queue.end(), plan.cbegin(), plan.cend());
    }
    m_wake.wakeAll();
    if (!isRunning())
        start();
}

void BroadcastSender::stop() {
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.wakeAll();
    wait();
}

bool BroadcastSender::nextStep(SendStep &step) {
    QMutexLocker lock(&m_mutex);
    while (m_queue.empty() && !m_stopping) {
        // The mutex is released around idle() so that a directly connected slot calling send()
        // does not block on it. The queue is checked again after relocking, since such a slot may
        // have queued steps.
        lock.unlock();
        emit idle();
        lock.relock();
        if (m_queue.empty() && !m_stopping)
            m_wake.wait(&m_mutex);
    }
    if (m_stopping)
        return false;
    step = m_queue.front();
    m_queue.pop_front();
    const QDeadlineTimer pause(step.pauseMs);
    // send() and stop() can wake the wait early, so the loop waits again until the deadline passes
    // unless stopping was requested.
    while (!m_stopping && !pause.hasExpired())
        m_wake.wait(&m_mutex, pause);
    return !m_stopping;
}

void BroadcastSender::run() {
    QUdpSocket socket;
    QString boundTo;
    bool bound = false;
    SendStep step;
    while (nextStep(step)) {
        // The socket is rebound only when the local address changes or the last bind failed. Port
        // 0 lets the system pick a source port.
        if (!bound || boundTo != step.local) {
            socket.close();
            const QHostAddress local = step.local.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4)
                                                            : QHostAddress(step.local);
            bound = socket.bind(local, 0);
            boundTo = step.local;
        }
        QString error;
        // A failed bind is reported on the step itself rather than ending the thread.
        if (!bound)
            error = socket.errorString();
        else if (socket.writeDatagram(step.text.toUtf8(), m_broadcast, step.port) < 0)
            error = socket.errorString();
        emit sent(step.local, step.port, step.text, error);
    }
}

} // namespace studio
