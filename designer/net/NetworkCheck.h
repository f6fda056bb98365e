#pragma once

#include "IcmpEcho.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace studio {

class TcpProbe;

// A TCP service the check also tries, one row each: the project's
// controller, the transfer server. It answers when any of its ports does.
struct TcpService {
    // "中控", say; shown at the start of its row.
    QString name;
    QString host;
    QList<quint16> ports;
};

// Where the network check talks; tests give the loopback and free ports.
struct NetworkCheckPorts {
    // The test listener, where controllers answer the probe.
    quint16 testAnswers = 11888;
    // The controllers' command port, where the probe goes.
    quint16 controller = 8800;
    QHostAddress broadcast = QHostAddress(QHostAddress::Broadcast);
};

// "检查网络情况": the computer's addresses, a ping of the usual gateways of
// each subnet, and a test probe broadcast to the controllers, with advice
// on what to do when none answers. Results come as rows of text.
class NetworkCheck : public QObject {
    Q_OBJECT
public:
    using Pinger = std::function<PingResult(const QString &host)>;
    // Rows a flood of answers may add to one check before it says it stops.
    static constexpr int MaxAnswerRows = 50;

    // How long controllers have to answer the probe.
    static constexpr std::chrono::milliseconds AnswerWait{3000};

    // How long a TCP service has to answer.
    static constexpr std::chrono::milliseconds ServiceWait{800};

    explicit NetworkCheck(NetworkCheckPorts ports = {}, Pinger ping = {},
                          std::chrono::milliseconds wait = AnswerWait, QObject *parent = nullptr);
    ~NetworkCheck() override;

    // Adds the rows of the addresses and the pings at once and sends the
    // probe; the verdict follows after the wait. False, with the system's
    // words, when the test listener cannot be opened.
    bool check(const QStringList &addresses, QString *error = nullptr);
    // The services the next checks try beside the controllers' probe.
    void setServices(const QList<TcpService> &services) { m_services = services; }
    bool isChecking() const { return m_wait.isActive(); }
    // The verdict is not given; the listener stays open.
    void stop() { m_wait.stop(); }

signals:
    void rowAdded(const QString &row);
    void finished();

private:
    void pingGateways(int index, const QString &address);
    void sendProbes(const QStringList &addresses);
    void readAnswers();
    void giveVerdict();
    void probeServices();
    QString serviceRow(int index) const;

    const NetworkCheckPorts m_ports;
    const Pinger m_ping;
    QUdpSocket m_listener;
    QTimer m_wait;
    bool m_answered = false;
    int m_answerRows = 0;
    QList<TcpService> m_services;
    // One probe a port of each service, in order.
    std::vector<std::vector<std::unique_ptr<TcpProbe>>> m_probes;
};

} // namespace studio
