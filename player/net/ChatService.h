#pragma once

#include "ChatConnection.h"
#include "protocol/ChatFrame.h"

#include <QObject>
#include <QString>

// The player's side of the chat relay: logs in with a user name and
// password, sends tasks to a receiver, keeps the connection alive, and
// hands the state reports that come back to the page. Lives on the main
// thread; the connection has a thread of its own.
class ChatService : public QObject {
    Q_OBJECT
public:
    struct Account {
        QString IMuserName;
        QString IMpassword;
        QString IMRcverName;
        QString IMServer;
    };

    explicit ChatService(int connectTimeoutMs = 2000, QObject *parent = nullptr);

    void setAccount(const Account &account) { m_account = account; }
    // Where the relay listens; its port is fixed, tests choose their own.
    void setPort(quint16 port) { m_port = port; }

    // Starts or reconnects the service when a relay is configured.
    void IM_iniService();
    void IM_serviceDisconnect();
    // A task for the controller: sent when logged in, else a new login.
    void IM_servicSendMsg(const QString &task);
    // One tick of the page clock, while the relay is in use and the
    // settings panel is closed: reconnects, logs in and keeps alive.
    void tick();
    // Reads what the relay sent.
    void IM_ProcessMsg(const QByteArray &bytes);

    bool IMisConnect() const { return m_connected; }
    bool IMisLogin() const { return m_loggedIn; }
    int IM_PingFails() const { return m_pingFails; }

    // Decodes a configuration token into an account; false when it holds
    // fewer than five items.
    static bool Token_GetData(const QString &token, Account *account);

signals:
    // A text for the status line and its ticks; a success (connected,
    // logged in, registered) is not shown as an error.
    void statusText(const QString &text, int delays, bool success);
    // The body of a state report that came through the relay.
    void reportReceived(const QString &body);
    // The relay connection is up (true) or its reading side ended (false).
    void onlineChanged(bool online);
    // A connection to the relay was asked for.
    void connectRequested();

private:
    void onIMServiceStatusChange(int code, int detail = 0);
    void IM_serviceLogin();
    void IM_servicSendPing();
    void handle(const QJsonObject &message);
    bool isFromReceiver(const QJsonObject &message) const;
    void send(const QByteArray &frame);
    void onConnected();
    void onDisconnected(int detail);

    ChatConnection m_connection;
    protocol::ChatFrameReader m_reader;
    Account m_account;
    quint16 m_port = protocol::ChatRelayPort;
    bool m_connected = false;
    bool m_loggedIn = false;
    int m_pingFails = 0;
    int IM_DisconRetrys = 0;
    int IM_PingAfterSecs = 0;
};
