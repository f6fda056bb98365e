/*
 * Lists the machine's IPv4 addresses, or only those given in the environment variable, and formats
 * them one per CR LF-terminated line.
 */
#include "LocalAddresses.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace studio {

namespace LocalAddresses {

QStringList GetLocalIPList() {
    const QString narrowed = qEnvironmentVariable("VARNEX_STUDIO_ADDRESSES");
    // Once the variable is set, its list is used even if no entry parses as IPv4, which gives an
    // empty result rather than the system's addresses.
    if (!narrowed.isEmpty()) {
        QStringList addresses;
        for (const QString &address : narrowed.split(u',', Qt::SkipEmptyParts)) {
            const QHostAddress parsed(address.trimmed());
            if (parsed.protocol() == QAbstractSocket::IPv4Protocol)
                addresses.append(parsed.toString());
        }
        return addresses;
    }
    QStringList addresses;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            addresses.append(address.toString());
    }
    return addresses;
}

QString asLines(const QStringList &addresses) {
    QString lines;
    for (const QString &address : addresses)
        lines += address + QStringLiteral("\r\n");
    return lines;
}

} // namespace LocalAddresses

} // namespace studio
