/*
 * Finds controllers by broadcasting a fixed probe text and taking the sender address of each
 * datagram that reaches the answer port. search binds the listener once and keeps it bound for
 * later searches, then hands the probe to the BroadcastSender. readPending passes each sender to
 * the taker that the latest search installed.
 */
#include "ControllerFinder.h"

namespace studio {

namespace {
const QString Probe = QStringLiteral("Find_Varnex.tsk");
} // namespace

ControllerFinder::ControllerFinder(ControllerSearchPorts ports, QObject *parent)
    : QObject(parent), m_ports(std::move(ports)), m_sender(m_ports.broadcast) {
    connect(&m_listener, &QUdpSocket::readyRead, this, &ControllerFinder::readPending);
}

ControllerFinder::~ControllerFinder() {
    m_sender.stop();
}

bool ControllerFinder::search(const QStringList &localAddresses, AnswerTaker taker,
                              QString *error) {
    // Replaced before the bind, so even a failed search silences the earlier taker.
    m_taker = std::move(taker);
    if (m_listener.state() != QAbstractSocket::BoundState &&
        !m_listener.bind(QHostAddress::AnyIPv4, m_ports.answers, QUdpSocket::DontShareAddress)) {
        if (error)
            *error = m_listener.errorString();
        return false;
    }
    m_sender.send(sweep(QString(), localAddresses, m_ports.probe, Probe, 0));
    return true;
}

quint16 ControllerFinder::answerPort() const {
    return m_listener.state() == QAbstractSocket::BoundState ? m_listener.localPort()
                                                             : m_ports.answers;
}

void ControllerFinder::readPending() {
    // Only the sender counts: a datagram's content is never read, so no
    // answer of any size is copied.
    while (m_listener.hasPendingDatagrams()) {
        QHostAddress sender;
        m_listener.readDatagram(nullptr, 0, &sender);
        // A datagram without a readable sender is dropped.
        if (m_taker && !sender.isNull())
            m_taker(sender.toString());
    }
}

} // namespace studio
