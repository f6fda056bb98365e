/*
 * Sends one discovery datagram to the set address and port: empty text when all of it went out,
 * else the socket's error.
 */
#include "DesignerFinder.h"

#include "protocol/WireTexts.h"

DesignerFinder::DesignerFinder(const QHostAddress &target, quint16 port)
    : m_target(target), m_port(port) {}

QString DesignerFinder::FindUIDesigner() {
    const QByteArray request(protocol::FindDesignerRequest);
    if (m_socket.writeDatagram(request, m_target, m_port) != request.size())
        return m_socket.errorString();
    return QString();
}
