#pragma once

#include "protocol/ChatFrame.h"

#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <chrono>

class QTcpSocket;

// What one client may hold of the relay's memory and time; a client that
// goes past a bound is cut off, so that no client can make the relay grow
// or keep a connection that does nothing.
struct RelayLimits {
    // Bytes waiting to go to a client that reads too slowly or not at all.
    qint64 outgoingBytes = 1024 * 1024;
    // Bytes of a frame not yet complete; by default the longest frame there can be.
    qint64 partialFrameBytes = protocol::MaxChatFrameLength;
    // How long a connection may stay without a login: from connecting, and
    // from losing its login to a newer one.
    std::chrono::milliseconds loginTime{10000};
};

// One client of the relay: cuts what it sends into messages, remembers
// which user it logged in as, and holds it to the limits.
class RelayConnection : public QObject {
    Q_OBJECT
public:
    RelayConnection(QTcpSocket *socket, const RelayLimits &limits, QObject *parent = nullptr);

    QString peer() const { return m_peer; }
    // Empty while not logged in.
    QString user() const { return m_user; }
    void setUser(const QString &user);
    void send(const QByteArray &frame);
    // What the relay holds for this client: bytes waiting to be sent to it
    // and bytes of a frame from it not yet complete.
    qint64 bufferedBytes() const;

signals:
    void received(const QJsonObject &message);
    // The relay closes the connection, for this reason.
    void cut(const QString &reason);
    void closed();

private:
    void readIncoming();
    void cutOff(const QString &reason);
    void tellClosed();

    QTcpSocket *m_socket;
    const QString m_peer;
    const RelayLimits m_limits;
    QString m_user;
    protocol::ChatFrameReader m_reader;
    QTimer m_loginTime;
    bool m_cut = false;
    bool m_closedTold = false;
};
