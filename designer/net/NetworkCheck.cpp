/*
 * Runs a network check that reports as text rows: for each local address it pings the likely
 * gateways, starts TCP probes of the configured services, broadcasts a test probe to the
 * controllers, and gives the verdict when a single-shot wait ends. Rows leave through rowAdded in
 * the order found, and finished closes each run. The answer listener stays bound between checks,
 * while m_answered and m_answerRows are reset per check and filled by readAnswers until the timer
 * fires.
 */
#include "NetworkCheck.h"

#include "TcpProbe.h"
#include "base/Messages.h"

#include <QNetworkDatagram>

namespace studio {

namespace msg = messages;

namespace {

const QString TestProbe = QStringLiteral("_TEST_VxST.tsk");
// Answers of one or two characters count, but say nothing of the program.
constexpr int ShortAnswer = 2;

} // namespace

NetworkCheck::NetworkCheck(NetworkCheckPorts ports, Pinger ping, std::chrono::milliseconds wait,
                           QObject *parent)
    : QObject(parent), m_ports(std::move(ports)),
      m_ping(ping ? std::move(ping) : Pinger([](const QString &host) { return Ping(host); })) {
    m_wait.setSingleShot(true);
    // Controllers get the whole wait: a coarse timer may end it early.
    m_wait.setTimerType(Qt::PreciseTimer);
    m_wait.setInterval(wait);
    connect(&m_wait, &QTimer::timeout, this, &NetworkCheck::giveVerdict);
    connect(&m_listener, &QUdpSocket::readyRead, this, &NetworkCheck::readAnswers);
}

NetworkCheck::~NetworkCheck() = default;

bool NetworkCheck::check(const QStringList &addresses, QString *error) {
    // With no addresses the check ends at once with one row and finished, and still returns true.
    if (addresses.isEmpty()) {
        emit rowAdded(ui(msg::NoNetwork));
        emit finished();
        return true;
    }
    emit rowAdded(ui(msg::NetworkCardCount).arg(addresses.size()));
    emit rowAdded(QString());
    if (m_listener.state() != QAbstractSocket::BoundState &&
        !m_listener.bind(QHostAddress::AnyIPv4, m_ports.testAnswers,
                         QUdpSocket::DontShareAddress)) {
        if (error)
            *error = m_listener.errorString();
        emit finished();
        return false;
    }
    // Reset only after a successful bind, so a failed check leaves the earlier run's state as it
    // was.
    m_answered = false;
    m_answerRows = 0;
    probeServices();
    for (int i = 0; i < addresses.size(); ++i)
        pingGateways(i, addresses.at(i));
    emit rowAdded(ui(msg::TestingController));
    sendProbes(addresses);
    // The wait starts after the probes are sent; the gateway pings run before it, synchronously
    // through m_ping, so they do not shorten it.
    m_wait.start();
    return true;
}

void NetworkCheck::pingGateways(int index, const QString &address) {
    emit rowAdded(ui(msg::NetworkCardRow).arg(index).arg(address));
    const QString prefix = address.left(address.lastIndexOf(u'.') + 1);
    const QString first = prefix + u'1';
    const QString last = prefix + QStringLiteral("254");
    const PingResult toFirst = m_ping(first);
    if (toFirst.answered) {
        emit rowAdded(ui(msg::GatewayReached).arg(first));
        return;
    }
    const PingResult toLast = m_ping(last);
    if (toLast.answered) {
        emit rowAdded(ui(msg::GatewayReached).arg(last));
        return;
    }
    // Why the system would not ping is worth a word; a plain timeout is not.
    const auto unreachable = [](const QString &host, const PingResult &result) {
        QString row = ui(msg::GatewayUnreachable).arg(host);
        if (!result.reason.isEmpty())
            row += QStringLiteral(" (") + result.reason + u')';
        return row;
    };
    emit rowAdded(unreachable(first, toFirst));
    emit rowAdded(unreachable(last, toLast));
}

void NetworkCheck::sendProbes(const QStringList &addresses) {
    const QByteArray probe = TestProbe.toUtf8();
    for (const QString &address : addresses) {
        // One socket per local address, bound to it so the probe's source is that address; an
        // address that cannot be bound sends nothing.
        QUdpSocket client;
        if (client.bind(QHostAddress(address), 0))
            client.writeDatagram(probe, m_ports.broadcast, m_ports.controller);
    }
}

void NetworkCheck::readAnswers() {
    while (m_listener.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_listener.receiveDatagram();
        // Any datagram proves a controller is reachable; only answers longer than two characters
        // add rows.
        m_answered = true;
        if (QString::fromUtf8(datagram.data()).size() <= ShortAnswer)
            continue;
        ++m_answerRows;
        // With a limit of N, the first N−1 answers get a row each, the Nth gets the too-many row,
        // and later ones get none.
        if (m_answerRows < MaxAnswerRows)
            emit rowAdded(ui(msg::ProgramReachable));
        else if (m_answerRows == MaxAnswerRows)
            emit rowAdded(ui(msg::TooManyAnswers));
    }
}

void NetworkCheck::probeServices() {
    m_probes.clear();
    for (const TcpService &service : std::as_const(m_services)) {
        // Each service gets an entry, empty when it has no host, so m_probes stays index-aligned
        // with m_services for serviceRow.
        std::vector<std::unique_ptr<TcpProbe>> probes;
        if (!service.host.isEmpty()) {
            for (const quint16 port : service.ports)
                probes.push_back(std::make_unique<TcpProbe>(service.host, port, ServiceWait));
        }
        m_probes.push_back(std::move(probes));
    }
}

QString NetworkCheck::serviceRow(int index) const {
    const TcpService &service = m_services.at(index);
    if (service.host.isEmpty() || service.ports.isEmpty())
        return ui(msg::ServiceNotSet).arg(service.name);
    const auto &probes = m_probes.at(size_t(index));
    // The first port that answered is reported; otherwise the row gives the first probe's reason,
    // or a timeout text if that probe has not finished.
    for (size_t i = 0; i < probes.size(); ++i) {
        if (probes[i]->answered())
            return ui(msg::ServiceReached)
                .arg(service.name, service.host)
                .arg(service.ports.at(int(i)));
    }
    const TcpProbe &first = *probes.front();
    return ui(msg::ServiceUnreachable)
        .arg(service.name, service.host)
        .arg(service.ports.constFirst())
        .arg(first.isDone() ? first.reason() : QStringLiteral("no answer in time"));
}

void NetworkCheck::giveVerdict() {
    // Each message is an array of texts ending in a null pointer, and each text becomes one row.
    const char *const *rows = m_answered ? msg::NetworkFine : msg::NetworkBroken;
    for (const char *const *row = rows; *row; ++row)
        emit rowAdded(ui(*row));
    if (!m_services.isEmpty())
        emit rowAdded(QString());
    for (int i = 0; i < m_services.size(); ++i)
        emit rowAdded(serviceRow(i));
    // The probes live only until the verdict has read them.
    m_probes.clear();
    emit finished();
}

} // namespace studio
