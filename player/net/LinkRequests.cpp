/*
 * Request and disconnect write their fields under the lock and then claim the single wake. The
 * link thread brackets each operation with begin and finish, and reads the target and message
 * under the same lock.
 */
#include "LinkRequests.h"

#include <QMutexLocker>

LinkRequests::Outcome LinkRequests::request(const QString &newIp, const QString &newPort,
                                            const QString &data) {
    {
        QMutexLocker lock(&LockCode);
        ip = newIp;
        port = newPort;
        eventID = isConnected ? SendMessage : Connect;
        msg = data;
        if (isBusy)
            return Outcome::Busy;
    }
    // Only the caller that turns the flag from false to true wakes the thread; later callers see
    // true until begin clears it.
    return m_wakePending.exchange(true) ? Outcome::AlreadyWoken : Outcome::Wake;
}

LinkRequests::Outcome LinkRequests::disconnect() {
    {
        QMutexLocker lock(&LockCode);
        eventID = Disconnect;
        if (isBusy)
            return Outcome::Busy;
    }
    return m_wakePending.exchange(true) ? Outcome::AlreadyWoken : Outcome::Wake;
}

LinkRequests::Event LinkRequests::begin() {
    // A request from here on wakes the link thread again.
    m_wakePending = false;
    QMutexLocker lock(&LockCode);
    isBusy = true;
    return eventID;
}

void LinkRequests::finish() {
    QMutexLocker lock(&LockCode);
    isBusy = false;
}

LinkRequests::Target LinkRequests::target() const {
    QMutexLocker lock(&LockCode);
    return {ip, port};
}

QString LinkRequests::pending() const {
    QMutexLocker lock(&LockCode);
    return msg;
}

void LinkRequests::written(const QString &sent) {
    QMutexLocker lock(&LockCode);
    if (msg == sent)
        msg.clear();
}

void LinkRequests::markConnected() {
    QMutexLocker lock(&LockCode);
    isConnected = true;
}

bool LinkRequests::markDisconnected() {
    QMutexLocker lock(&LockCode);
    // LinkWorker calls this twice when it disconnects by itself, so the second call returns false;
    // a connection lost only on the socket's side reports true.
    const bool wasConnected = isConnected;
    isConnected = false;
    return wasConnected;
}
