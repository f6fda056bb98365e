#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

namespace studio {

// Sends single task texts to the page's controller (demonstration-mode
// presses, the serial test) over one connection that stays open after a
// send; after any error the next send connects anew.
class TaskSender : public QObject {
    Q_OBJECT
public:
    explicit TaskSender(QObject *parent = nullptr);

    void send(const QString &host, quint16 port, const QString &task);
    // Closes the connection, as closing the project does.
    void disconnectNow();

signals:
    // "Send Data/" + the text, once it went out.
    void sent(const QString &report);
    // "TCP Exception/" + what went wrong.
    void failed(const QString &report);

private:
    void writePending();
    void fail(const QString &reason);

    QTcpSocket m_socket;
    QTimer m_connectTimeout;
    QString m_host;
    quint16 m_port = 0;
    // Texts waiting for the connection, in order.
    QList<QByteArray> m_pending;
};

} // namespace studio
