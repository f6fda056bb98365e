#pragma once

#include "protocol/ChatFrame.h"

#include <QJsonObject>
#include <QObject>

class QTcpSocket;

// One client of the relay: cuts what it sends into messages and remembers
// which user it logged in as.
class RelayConnection : public QObject {
    Q_OBJECT
public:
    RelayConnection(QTcpSocket *socket, QObject *parent = nullptr);

    QString peer() const { return m_peer; }
    // Empty while not logged in.
    QString user() const { return m_user; }
    void setUser(const QString &user) { m_user = user; }
    void send(const QByteArray &frame);

signals:
    void received(const QJsonObject &message);
    void closed();

private:
    void readIncoming();

    QTcpSocket *m_socket;
    const QString m_peer;
    QString m_user;
    protocol::ChatFrameReader m_reader;
};
