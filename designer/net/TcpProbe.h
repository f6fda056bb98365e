#pragma once

#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>

namespace studio {

// Whether anything answers a TCP connection to a host and port within a
// time: connected, refused, or silent.
class TcpProbe : public QObject {
    Q_OBJECT
public:
    TcpProbe(const QString &host, quint16 port, std::chrono::milliseconds wait,
             QObject *parent = nullptr);

    bool isDone() const { return m_done; }
    bool answered() const { return m_answered; }
    // Why not, in the system's words.
    QString reason() const { return m_reason; }

signals:
    void finished();

private:
    void finish(bool answered, const QString &reason);

    QTcpSocket m_socket;
    QTimer m_wait;
    bool m_done = false;
    bool m_answered = false;
    QString m_reason;
};

} // namespace studio
