#pragma once

#include "BroadcastSender.h"

#include <QObject>
#include <QUdpSocket>

#include <functional>

namespace studio {

// Where the controller search talks; tests give the loopback and free ports.
struct ControllerSearchPorts {
    QHostAddress broadcast = QHostAddress(QHostAddress::Broadcast);
    // The probe goes to the controllers' port.
    quint16 probe = 8800;
    // Controllers answer to this port of the designer, whatever the probe came from.
    quint16 answers = 8822;
};

// Finds the controller's address: "Find_Varnex.tsk" is broadcast from each
// local address, and the sender of any datagram that reaches the answer
// port is a controller. The port has one listener for the designer; the
// latest search takes its answers, so an earlier asker hears no more.
class ControllerFinder : public QObject {
    Q_OBJECT
public:
    using AnswerTaker = std::function<void(const QString &address)>;

    explicit ControllerFinder(ControllerSearchPorts ports = {}, QObject *parent = nullptr);
    ~ControllerFinder() override;

    // False, with `error` saying why, when the answer port cannot be opened;
    // nothing is sent then. Failed sends are not reported: a controller
    // that is not reached simply does not answer.
    bool search(const QStringList &localAddresses, AnswerTaker taker, QString *error = nullptr);
    quint16 answerPort() const;

private:
    void readPending();

    const ControllerSearchPorts m_ports;
    QUdpSocket m_listener;
    BroadcastSender m_sender;
    AnswerTaker m_taker;
};

} // namespace studio
