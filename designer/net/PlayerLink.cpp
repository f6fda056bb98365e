/*
 * Answers a player's find request with the served port and records each sender once, tells listed
 * players to open the download form, and sweeps every local subnet for players. The sweep runs on
 * its own thread with its own socket and posts progress and list refreshes back as queued calls,
 * so the device list is only touched on the object's thread.
 */
#include "PlayerLink.h"

#include "base/LocalAddresses.h"
#include "protocol/WireTexts.h"

#include <QHostAddress>

#include <chrono>

namespace studio {

namespace {

// The list is refreshed after these many addresses of a subnet.
bool refreshesAt(int n) {
    return n == 50 || n == 100 || n == 200;
}

} // namespace

PlayerLink::PlayerLink(std::function<QString()> servedPort, quint16 playerPort, QObject *parent)
    : QObject(parent), m_servedPort(std::move(servedPort)), m_playerPort(playerPort) {}

PlayerLink::~PlayerLink() {
    stopSearch();
}

void PlayerLink::send(const QByteArray &datagram, const QString &address) {
    // An address nobody answers on is no error: the sweep goes on.
    m_socket.writeDatagram(datagram, QHostAddress(address), m_playerPort);
}

void PlayerLink::announcement(const QByteArray &datagram, const QString &sender) {
    if (!QString::fromUtf8(datagram).contains(QLatin1String(protocol::FindDesignerRequest)))
        return;
    // The reply is the request text, "|" and the served port, sent back to the sender on the
    // player port; the list changes only for a new sender.
    send(QByteArray(protocol::FindDesignerRequest) + '|' + m_servedPort().toUtf8(), sender);
    if (!m_MyDeviceList.contains(sender)) {
        m_MyDeviceList.append(sender);
        emit devicesChanged(m_MyDeviceList);
    }
}

void PlayerLink::sendNow(const QList<Row> &rows) {
    for (const Row &row : rows) {
        QByteArray text(protocol::ShowDownloadForm);
        // A single row downloads even when unticked; with several rows, only the ticked ones
        // download.
        if (row.ticked || rows.size() == 1)
            text += protocol::StartDownload;
        send(text, row.address);
    }
}

bool PlayerLink::SearchAllDevice(int spacingMs) {
    if (m_searching)
        return false;
    // Joins a sweep whose thread has ended but was not yet joined, because assigning a new thread
    // over a joinable one terminates the program.
    stopSearch();
    m_searching = true;
    m_stopSearch = false;
    const QStringList addresses = LocalAddresses::GetLocalIPList();
    emit searchStarted();
    m_sweep = std::thread([this, addresses, spacingMs] {
        QUdpSocket socket;
        for (const QString &address : addresses) {
            const QString prefix = address.left(address.lastIndexOf(u'.') + 1);
            for (int n = 1; n <= 254 && !m_stopSearch; ++n) {
                const QString target = prefix + QString::number(n);
                socket.writeDatagram(QByteArray(protocol::FindPlayers), QHostAddress(target),
                                     m_playerPort);
                std::this_thread::sleep_for(std::chrono::milliseconds(spacingMs));
                QMetaObject::invokeMethod(this, [this, target, n] {
                    emit searchProgress(QStringLiteral("Searching ") + target);
                    if (refreshesAt(n))
                        emit devicesChanged(m_MyDeviceList);
                });
            }
        }
        QMetaObject::invokeMethod(this, [this] {
            // m_searching is cleared only here, so a new sweep is refused until this queued call
            // has run.
            m_searching = false;
            emit devicesChanged(m_MyDeviceList);
            emit searchFinished();
        });
    });
    return true;
}

void PlayerLink::stopSearch() {
    m_stopSearch = true;
    if (m_sweep.joinable())
        m_sweep.join();
}

} // namespace studio
