#pragma once

#include "BroadcastSender.h"

#include <QObject>
#include <QUdpSocket>

namespace studio {

// Where the device tool talks; tests give the loopback and free ports.
struct DeviceConfigPorts {
    // The tool's listener, named in the search request.
    quint16 answers = 9930;
    // The search goes to the first, the second, then the first again.
    quint16 search = 8800;
    quint16 searchAlternative = 9600;
    QHostAddress broadcast = QHostAddress(QHostAddress::Broadcast);
};

// The device tool's network side: its listener, open only while the tool
// is, and the sender of its search and settings requests.
class DeviceConfigLink : public QObject {
    Q_OBJECT
public:
    static constexpr int SearchPauseMs = 500;
    static constexpr int SearchGapMs = 200;
    static constexpr int SetGapMs = 100;

    explicit DeviceConfigLink(DeviceConfigPorts ports = {}, QObject *parent = nullptr);
    ~DeviceConfigLink() override;

    bool open(QString *error = nullptr);
    // Closes the listener and drops the requests not yet sent.
    void close();
    bool isOpen() const;
    quint16 answerPort() const;

    // `SearchVarnex_ALL` three times, 500 ms apart.
    void search(const QString &chosen, const QStringList &addresses);
    // `SearchVarnex_SetIP`.
    void sendSettings(const QString &chosen, const QStringList &addresses, quint16 port,
                      const QString &request);

signals:
    // Every datagram on the listener, decoded as UTF-8.
    void answerReceived(const QString &text, const QString &sender);
    void requestSent(const QString &local, quint16 port, const QString &text, const QString &error);

private:
    void readPending();

    const DeviceConfigPorts m_ports;
    QUdpSocket m_listener;
    BroadcastSender m_sender;
};

} // namespace studio
