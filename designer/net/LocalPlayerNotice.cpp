#include "LocalPlayerNotice.h"

#include <QHostAddress>

namespace studio {

QByteArray LocalPlayerNotice::datagram(const QString &projectFolder, const QString &page) {
    return (QStringLiteral("@LoadUI|") + projectFolder + u'|' + page).toUtf8();
}

void LocalPlayerNotice::NotifyLocalPlayer(const QString &projectFolder, const QString &page) {
    // Nobody listening is the usual case; the datagram is simply lost.
    m_socket.writeDatagram(datagram(projectFolder, page), QHostAddress::LocalHost, m_port);
}

} // namespace studio
