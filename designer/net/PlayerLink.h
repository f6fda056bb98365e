#pragma once

#include <QObject>
#include <QStringList>
#include <QUdpSocket>

#include <atomic>
#include <functional>
#include <thread>

namespace studio {

// The designer's side of the players on its network: it answers a
// player's "@SimRequestUI" with the port it serves on (starting the server
// again when it is not on its preferred port), keeps the players that
// announced themselves (`MyDeviceList`), sweeps the subnets of its
// addresses for players, and tells players to download.
class PlayerLink : public QObject {
    Q_OBJECT
public:
    // `servedPort` gives the port the project is served on, for the answer
    // to a player; it may start the server again first.
    PlayerLink(std::function<QString()> servedPort, quint16 playerPort, QObject *parent = nullptr);
    ~PlayerLink() override;

    // A datagram that reached the designer's port.
    void announcement(const QByteArray &datagram, const QString &sender);
    QStringList MyDeviceList() const { return m_MyDeviceList; }

    // "立即传送": every listed player opens its download form; the ticked or
    // selected ones also download at once.
    struct Row {
        QString address;
        bool ticked = false;
    };
    void sendNow(const QList<Row> &rows);

    // Sends "@isVarnexDevice" to the 254 addresses of each local subnet, 10 ms
    // apart, on a thread of its own; one sweep at a time.
    bool SearchAllDevice(int spacingMs = 10);
    bool isSearching() const { return m_searching; }
    void stopSearch();

signals:
    void devicesChanged(const QStringList &devices);
    void searchStarted();
    // "Searching " + address, as the sweep goes on.
    void searchProgress(const QString &text);
    void searchFinished();

private:
    void send(const QByteArray &datagram, const QString &address);

    std::function<QString()> m_servedPort;
    quint16 m_playerPort;
    QUdpSocket m_socket;
    QStringList m_MyDeviceList;
    std::thread m_sweep;
    std::atomic<bool> m_searching{false};
    std::atomic<bool> m_stopSearch{false};
};

} // namespace studio
