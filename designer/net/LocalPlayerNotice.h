#pragma once

#include <QString>
#include <QUdpSocket>

namespace studio {

// Tells a player on this computer to show the page just opened or saved:
// "@LoadUI|" + project folder + "|" + page, UTF-8, to 127.0.0.1.
class LocalPlayerNotice {
public:
    static constexpr quint16 PlayerCommandPort = 7799;

    explicit LocalPlayerNotice(quint16 port = PlayerCommandPort) : m_port(port) {}

    static QByteArray datagram(const QString &projectFolder, const QString &page);
    void NotifyLocalPlayer(const QString &projectFolder, const QString &page);

private:
    quint16 m_port;
    QUdpSocket m_socket;
};

} // namespace studio
