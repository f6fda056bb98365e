#pragma once

#include "ChatClient.h"
#include "ControllerClient.h"

#include <QObject>

#include <optional>

// The lines of a state report in a batch from the controller, without the
// marker line; none when the batch is no report. Keep-alive answers in
// front of the report are left out.
std::optional<QString> reportBody(const QString &batch);

// Puts a controller on the relay: tasks that users send to the gateway's
// account go to the controller as they are, and the controller's state
// reports go back to the user who sent the latest task.
class Gateway : public QObject {
    Q_OBJECT
public:
    Gateway(const QHostAddress &relay, quint16 relayPort, const Account &account,
            const QString &controllerHost, quint16 controllerPort, QObject *parent = nullptr);

    void start();
    bool isLoggedIn() const { return m_relay.isLoggedIn(); }
    bool isControllerConnected() const { return m_controller.isConnected(); }

signals:
    // One line of the log.
    void event(const QString &text);

private:
    void passTask(const QString &from, const QString &task);
    void passBatch(const QString &batch);
    void tell(const QString &user, const QString &kind, const QString &text);

    ChatClient m_relay;
    ControllerClient m_controller;
    // Who gets the reports; empty until someone sends a task.
    QString m_lastUser;
};
