/*
 * Runs the relay. It accepts TCP clients, wraps each in a RelayConnection, asks it to log in, and
 * routes Msg frames between logged-in users by name. m_byUser maps each user to the connection
 * that holds that login. logIn takes the name from an older holder, forget removes an entry only
 * while it still points at the given connection, and the closed handler forgets a connection and
 * deletes it later. Each step is reported through event with a short tag and a log text.
 */
#include "RelayServer.h"

#include "MessageText.h"
#include "RelayConnection.h"

#include <QTcpSocket>

using protocol::chatFrame;
using protocol::chatValue;
using protocol::isChatType;

const QString RelayServer::kName = QStringLiteral("relay");

namespace {

// Built once, then sent when a client connects and whenever a client speaks before logging in.
const QByteArray kAskForLogin = chatFrame({{"Type", "Login"}});

// A client as the log names it: its address, and its user while logged in.
QString who(const RelayConnection *client) {
    const QString user = client->user();
    return user.isEmpty() ? client->peer()
                          : client->peer() + QLatin1Char(' ') + printableMessage(user);
}

} // namespace

RelayServer::RelayServer(Accounts accounts, const RelayLimits &limits, QObject *parent)
    : QObject(parent), m_accounts(std::move(accounts)), m_limits(limits) {
    connect(&m_server, &QTcpServer::newConnection, this, &RelayServer::acceptPending);
}

bool RelayServer::listen(const QHostAddress &address, quint16 port) {
    return m_server.listen(address, port);
}

// Sums over the direct RelayConnection children, so a closed connection still counts until its
// deleteLater runs.
qint64 RelayServer::bufferedBytes() const {
    qint64 bytes = 0;
    for (const RelayConnection *client :
         findChildren<RelayConnection *>(QString(), Qt::FindDirectChildrenOnly))
        bytes += client->bufferedBytes();
    return bytes;
}

void RelayServer::acceptPending() {
    // Loops until nothing is pending, since one newConnection signal may stand for several
    // connections.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        auto *client = new RelayConnection(socket, m_limits, this);
        connect(client, &RelayConnection::received, this,
                [this, client](const QJsonObject &message) { handle(client, message); });
        connect(client, &RelayConnection::cut, this, [this, client](const QString &reason) {
            emit event(QStringLiteral("cut"), who(client) + QStringLiteral(": ") + reason);
        });
        connect(client, &RelayConnection::closed, this, [this, client] {
            // The name is taken before forget clears the user, so the log still shows who left.
            const QString named = who(client);
            forget(client);
            client->deleteLater();
            emit event(QStringLiteral("disconnect"), named);
        });
        emit event(QStringLiteral("connect"), client->peer());
        client->send(kAskForLogin);
    }
}

void RelayServer::handle(RelayConnection *client, const QJsonObject &message) {
    if (isChatType(message, "Login")) {
        logIn(client, message);
        return;
    }
    const QString user = client->user();
    // Before login, any message other than Login is answered with another login request and is
    // otherwise ignored. After login, types other than Msg and Ping are ignored without a log
    // line.
    if (user.isEmpty()) {
        emit event(QStringLiteral("ask"),
                   client->peer() + QStringLiteral(" to log in before '%1'")
                                        .arg(printableMessage(chatValue(message, "Type"))));
        client->send(kAskForLogin);
    } else if (isChatType(message, "Msg")) {
        forward(client, message);
    } else if (isChatType(message, "Ping")) {
        emit event(QStringLiteral("ping"), printableMessage(user));
        client->send(chatFrame({{"Type", "Pong"}, {"From", kName}, {"To", user}}));
    }
}

void RelayServer::logIn(RelayConnection *client, const QJsonObject &message) {
    const QString user = chatValue(message, "User");
    // The client's current login is cleared first, so a failed new login leaves it logged out, and
    // logging in as another user frees the old name.
    forget(client);
    const QString shownUser = printableMessage(user);
    if (!m_accounts.matches(user, chatValue(message, "Pass"))) {
        emit event(QStringLiteral("login"),
                   client->peer() + QLatin1Char(' ') + shownUser + QStringLiteral(" failed"));
        client->send(chatFrame({{"Type", "auth"}, {"status", "0"}}));
        return;
    }
    // The newer login wins: a panel that lost its link without the relay
    // noticing can log in again at once.
    if (RelayConnection *older = m_byUser.value(user)) {
        older->setUser(QString());
        emit event(QStringLiteral("replaced"), older->peer() + QLatin1Char(' ') + shownUser +
                                                   QStringLiteral(" by ") + client->peer());
    }
    m_byUser.insert(user, client);
    client->setUser(user);
    emit event(QStringLiteral("login"),
               client->peer() + QLatin1Char(' ') + shownUser + QStringLiteral(" ok"));
    client->send(chatFrame({{"Type", "auth"}, {"status", "1"}}));
}

void RelayServer::forward(RelayConnection *client, const QJsonObject &message) {
    const QString from = client->user();
    const QString to = chatValue(message, "To");
    const QString text = chatValue(message, "Msg");
    const QString route = printableMessage(from) + QStringLiteral(" -> ") + printableMessage(to);
    // value gives null for a user with no entry, which is how an offline receiver is found.
    RelayConnection *receiver = m_byUser.value(to);
    if (!receiver) {
        emit event(QStringLiteral("offline"), route);
        // The offline notice carries no From or To, only kind "0" and the text.
        client->send(chatFrame(
            {{"Type", "Msg"}, {"mType", "0"}, {"Msg", to + QStringLiteral(" is offline")}}));
        return;
    }
    const QString given = chatValue(message, "mType");
    // A missing mType is passed on as "1"; From is always the sender's logged-in name, not
    // anything the client wrote.
    const QString kind = given.isEmpty() ? QStringLiteral("1") : given;
    const QByteArray frame =
        chatFrame({{"Type", "Msg"}, {"From", from}, {"To", to}, {"mType", kind}, {"Msg", text}});
    // An empty frame means the message did not fit; the sender is not told.
    if (frame.isEmpty()) {
        emit event(QStringLiteral("drop"), route + QStringLiteral(" (too long for a frame)"));
        return;
    }
    emit event(QStringLiteral("msg"), route + QLatin1Char(' ') + printableMessage(text));
    receiver->send(frame);
}

void RelayServer::forget(RelayConnection *client) {
    const QString user = client->user();
    // The entry is removed only if it still points at this client; after a newer login has
    // replaced it, the name belongs to the other connection and must stay.
    if (!user.isEmpty() && m_byUser.value(user) == client)
        m_byUser.remove(user);
    client->setUser(QString());
}
