#pragma once

#include "Accounts.h"
#include "RelayConnection.h"

#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QObject>
#include <QTcpServer>

// The relay: lets users with an account log in and passes their messages
// to the user they name, each user reached through its latest login. Each
// connection is held to the limits.
class RelayServer : public QObject {
    Q_OBJECT
public:
    // What the relay calls itself when it answers a Ping.
    static const QString kName;

    explicit RelayServer(Accounts accounts, const RelayLimits &limits = RelayLimits(),
                         QObject *parent = nullptr);

    bool listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }
    // What the relay holds for all its clients together.
    qint64 bufferedBytes() const;

signals:
    // One line of the log: what happened, then about whom.
    void event(const QString &word, const QString &text);

private:
    void acceptPending();
    void handle(RelayConnection *client, const QJsonObject &message);
    void logIn(RelayConnection *client, const QJsonObject &message);
    void forward(RelayConnection *client, const QJsonObject &message);
    void forget(RelayConnection *client);

    QTcpServer m_server;
    const Accounts m_accounts;
    const RelayLimits m_limits;
    QHash<QString, RelayConnection *> m_byUser;
};
