#pragma once

#include <QMutex>
#include <QString>

#include <atomic>

// What other threads hand over to the controller link's thread, under one
// lock: the one pending message (a newer one replaces it), the target, the
// operation to run on the next wake, and whether an operation is running.
// While one runs, a request only replaces the pending message and is
// reported busy. Wakes asked for before the link thread gets to run count
// as one, like an auto-reset event.
class LinkRequests {
public:
    enum Event { None = -1, Connect = 1, SendMessage = 2, Disconnect = 3 };
    // What the asking thread does next: wake the link thread, nothing (it is
    // woken already), or report the request as busy.
    enum class Outcome { Wake, AlreadyWoken, Busy };

    struct Target {
        QString ip;
        QString port;
    };

    // Any thread.
    Outcome request(const QString &newIp, const QString &newPort, const QString &data);
    Outcome disconnect();

    // The link thread. An operation runs between begin() and finish(); the
    // event is kept for the next wake, not reset.
    Event begin();
    void finish();
    Target target() const;
    QString pending() const;
    // Clears the pending message once written, unless a newer one came meanwhile.
    void written(const QString &sent);
    void markConnected();
    // Whether the link counted as connected until now.
    bool markDisconnected();

private:
    mutable QMutex LockCode;
    QString msg;
    QString ip;
    QString port;
    bool isBusy = false;
    bool isConnected = false;
    Event eventID = None;
    std::atomic<bool> m_wakePending{false};
};
