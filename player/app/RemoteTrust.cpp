/*
 * Answers the network trust questions from the settings it was built with. Each check switches on
 * the chosen source: the "any" choice allows, the "nobody" choice refuses, and the narrow choice
 * compares the sender with one configured address. The designer address is stored as typed,
 * possibly with a scheme and a port. hostOf therefore runs it through ProjectDownload::serverUrl
 * and keeps only the host before any comparison.
 */
#include "RemoteTrust.h"

#include "net/ProjectDownload.h"

#include <QNetworkInterface>
#include <QUrl>

#include <algorithm>

namespace {

// Text that does not parse as an address gives a null QHostAddress, which never matches.
// TolerantConversion lets an IPv4 sender equal the IPv4-mapped IPv6 form of the same address.
bool sameAddress(const QHostAddress &a, const QString &b) {
    const QHostAddress other(b);
    return !other.isNull() && a.isEqual(other, QHostAddress::TolerantConversion);
}

QString hostOf(const QString &address) {
    return QUrl(ProjectDownload::serverUrl(address.trimmed())).host();
}

} // namespace

bool RemoteTrust::mayRunCode(const QHostAddress &sender) const {
    switch (m_settings.networkCode) {
    case NetworkCodeSource::AnyDevice:
        return true;
    case NetworkCodeSource::ControllerOnly:
        return sameAddress(sender, m_settings.controllerHost);
    case NetworkCodeSource::Nobody:
        break;
    }
    // Reached for Nobody and for any value outside the enum, so an unknown setting refuses.
    return false;
}

bool RemoteTrust::mayTransferFrom(const QHostAddress &sender) const {
    switch (m_settings.projectTransfer) {
    case ProjectTransferSource::AnyDesigner:
        return true;
    case ProjectTransferSource::DesignerAddressOnly:
        return sameAddress(sender, hostOf(m_settings.designerAddress));
    case ProjectTransferSource::Nobody:
        break;
    }
    return false;
}

bool RemoteTrust::mayDownloadFrom(const QString &serverUrl) const {
    switch (m_settings.projectTransfer) {
    case ProjectTransferSource::AnyDesigner:
        return true;
    case ProjectTransferSource::DesignerAddressOnly:
        return isDesigner(QUrl(serverUrl).host());
    case ProjectTransferSource::Nobody:
        break;
    }
    return false;
}

// An empty designer setting matches no host at all.
bool RemoteTrust::isDesigner(const QString &host) const {
    const QString designer = hostOf(m_settings.designerAddress);
    if (designer.isEmpty())
        return false;
    const QHostAddress address(host);
    return address.isNull() ? host.compare(designer, Qt::CaseInsensitive) == 0
                            : sameAddress(address, designer);
}

bool RemoteTrust::isThisComputer(const QHostAddress &sender) {
    const QList<QHostAddress> own = QNetworkInterface::allAddresses();
    return std::any_of(own.begin(), own.end(), [&](const QHostAddress &address) {
        return address.isEqual(sender, QHostAddress::TolerantConversion);
    });
}
