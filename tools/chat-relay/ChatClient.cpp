/*
 * Keeps one user's TCP link to the relay up and speaks the chat protocol over it. The connected
 * handler clears the failure flag, and readyRead feeds bytes through the frame reader into handle.
 * Any change to UnconnectedState calls linkDown, which arms the single-shot retry timer so that
 * connectNow runs again. start makes the first attempt; later attempts come only from the timer.
 */
#include "ChatClient.h"

#include "PeerName.h"

#include <QTcpSocket>

using protocol::chatValue;
using protocol::isChatType;

ChatClient::ChatClient(const QHostAddress &relay, quint16 port, const Account &account,
                       QObject *parent)
    : QObject(parent), m_relay(relay), m_port(port), m_account(account),
      m_socket(new QTcpSocket(this)) {
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryPause);
    connect(&m_retry, &QTimer::timeout, this, &ChatClient::connectNow);
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        m_failureTold = false;
        emit event(QStringLiteral("connected to the relay at %1").arg(peerName(m_relay, m_port)));
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &ChatClient::readIncoming);
    // A failed connect attempt also ends in UnconnectedState, so this one path covers both dropped
    // links and refused connects.
    connect(m_socket, &QTcpSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::UnconnectedState)
            linkDown();
    });
}

void ChatClient::start() {
    connectNow();
}

bool ChatClient::send(const QByteArray &frame) {
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return false;
    m_socket->write(frame);
    return true;
}

void ChatClient::connectNow() {
    // The reader is reset so that a partial frame left from the old link is not joined to bytes of
    // the new one.
    m_reader = {};
    m_socket->connectToHost(m_relay, m_port);
}

void ChatClient::readIncoming() {
    for (const QJsonObject &message : m_reader.read(m_socket->readAll()))
        handle(message);
}

void ChatClient::handle(const QJsonObject &message) {
    if (isChatType(message, "Login")) {
        // A Login request means the relay wants credentials again, so the client counts itself
        // logged out until the auth answer comes.
        m_loggedIn = false;
        send(protocol::chatLogin(m_account.user, m_account.password));
    } else if (isChatType(message, "auth")) {
        // Any status other than the text "1", including a missing one, counts as refused.
        m_loggedIn = chatValue(message, "status") == QLatin1String("1");
        emit event(m_loggedIn ? QStringLiteral("logged in as %1").arg(m_account.user)
                              : QStringLiteral("login as %1 refused").arg(m_account.user));
    } else if (isChatType(message, "Ping")) {
        send(protocol::chatPong(m_account.user, chatValue(message, "From")));
    } else if (isChatType(message, "Msg")) {
        emit messageReceived(chatValue(message, "From"), chatValue(message, "Msg"));
    }
}

void ChatClient::linkDown() {
    m_loggedIn = false;
    // Only the first failure in a row is logged, but every failure restarts the retry timer.
    if (!m_failureTold) {
        emit event(QStringLiteral("no link to the relay at %1 (%2), trying again every %3 s")
                       .arg(peerName(m_relay, m_port), m_socket->errorString())
                       .arg(kRetryPause.count() / 1000));
        m_failureTold = true;
    }
    m_retry.start();
}
