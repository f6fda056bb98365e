#pragma once

#include "Accounts.h"
#include "protocol/ChatFrame.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <chrono>

class QTcpSocket;

// A user's end of a relay link that stays up: logs in whenever the relay
// asks, answers its Pings, and connects again after a pause when the link
// drops or cannot be made.
class ChatClient : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRetryPause{2000};

    ChatClient(const QHostAddress &relay, quint16 port, const Account &account,
               QObject *parent = nullptr);

    void start();
    QString user() const { return m_account.user; }
    bool isLoggedIn() const { return m_loggedIn; }
    // False when the link is down: the frame is dropped.
    bool send(const QByteArray &frame);

signals:
    // A Msg from another user.
    void messageReceived(const QString &from, const QString &text);
    // One line of the log.
    void event(const QString &text);

private:
    void connectNow();
    void readIncoming();
    void handle(const QJsonObject &message);
    void linkDown();

    const QHostAddress m_relay;
    const quint16 m_port;
    const Account m_account;
    QTcpSocket *m_socket;
    QTimer m_retry;
    protocol::ChatFrameReader m_reader;
    bool m_loggedIn = false;
    // Set until the link is made, so a relay that stays away is told once.
    bool m_failureTold = false;
};
