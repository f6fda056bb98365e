#pragma once

#include <QObject>
#include <QString>
#include <QUdpSocket>

// The player's UDP command port: designers and other devices send it short
// texts. Bound without sharing, so that a second player on the computer
// cannot listen beside the first.
class CommandListener : public QObject {
    Q_OBJECT
public:
    explicit CommandListener(quint16 port, QObject *parent = nullptr);

    // Starts listening unless it already does: empty text, or why it cannot.
    QString StartUDPServer();
    void stop();
    bool isActive() const;
    quint16 port() const;

signals:
    // One datagram, decoded as UTF-8, with the sender's address.
    void received(const QString &text, const QString &senderAddress);

private:
    void readPending();

    QUdpSocket m_socket;
    quint16 m_port;
};
