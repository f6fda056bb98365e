#pragma once

#include <QObject>
#include <QPointer>
#include <QTcpSocket>

namespace studio {

// Sends the tasks of demonstration mode to the controller of the page:
// one connection per task, the newest task replacing one still waiting.
class TaskSender : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void send(const QString &host, quint16 port, const QString &task);

signals:
    // The controller could not be reached; a text for the status bar.
    void failed(const QString &reason);

private:
    QPointer<QTcpSocket> m_socket;
};

} // namespace studio
