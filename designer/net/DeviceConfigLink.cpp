/*
 * Network side of the device tool: a UDP listener on the answers port that turns each datagram
 * into answerReceived, and a BroadcastSender that carries the search and settings requests as
 * planned steps. open binds the listener, and close stops the sender before closing it; the
 * destructor calls close.
 */
#include "DeviceConfigLink.h"

#include "DeviceSettings.h"

#include <QNetworkDatagram>

namespace studio {

DeviceConfigLink::DeviceConfigLink(DeviceConfigPorts ports, QObject *parent)
    : QObject(parent), m_ports(std::move(ports)), m_sender(m_ports.broadcast) {
    connect(&m_listener, &QUdpSocket::readyRead, this, &DeviceConfigLink::readPending);
    // Signal to signal: each report of the sender reaches the tool unchanged as requestSent.
    connect(&m_sender, &BroadcastSender::sent, this, &DeviceConfigLink::requestSent);
}

DeviceConfigLink::~DeviceConfigLink() {
    close();
}

bool DeviceConfigLink::open(QString *error) {
    if (isOpen())
        return true;
    if (m_listener.bind(QHostAddress::AnyIPv4, m_ports.answers, QUdpSocket::DontShareAddress))
        return true;
    if (error)
        *error = m_listener.errorString();
    return false;
}

void DeviceConfigLink::close() {
    m_sender.stop();
    m_listener.close();
}

bool DeviceConfigLink::isOpen() const {
    return m_listener.state() == QAbstractSocket::BoundState;
}

quint16 DeviceConfigLink::answerPort() const {
    return isOpen() ? m_listener.localPort() : m_ports.answers;
}

void DeviceConfigLink::search(const QString &chosen, const QStringList &addresses) {
    // The request names the port actually bound, so answers come back even when the configured
    // port was 0 and the system chose another.
    const QString request = searchRequest(answerPort());
    QList<SendStep> plan;
    for (const quint16 port : {m_ports.search, m_ports.searchAlternative, m_ports.search}) {
        QList<SendStep> round = sweep(chosen, addresses, port, request, SearchGapMs);
        // Rounds two and three open with a 500 ms pause instead of the 200 ms gap, giving 8800,
        // pause, 9600, pause, 8800.
        if (!plan.isEmpty())
            round.first().pauseMs = SearchPauseMs;
        plan.append(round);
    }
    m_sender.send(plan);
}

void DeviceConfigLink::sendSettings(const QString &chosen, const QStringList &addresses,
                                    quint16 port, const QString &request) {
    m_sender.send(sweep(chosen, addresses, port, request, SetGapMs));
}

void DeviceConfigLink::readPending() {
    // Bounded by the socket's own buffer; each datagram is handled and dropped.
    while (m_listener.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_listener.receiveDatagram();
        emit answerReceived(QString::fromUtf8(datagram.data()),
                            datagram.senderAddress().toString());
    }
}

} // namespace studio
