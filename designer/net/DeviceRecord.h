#pragma once

#include <QString>

namespace studio {

// A controller's network settings as it reports them to the device tool:
// "MAC|CurrentIP|proto|ipaddr|netmask|gateway|DNS|DevName|PORT".
struct DevIP_rec {
    // Bytes separated by blanks, as the controller writes them.
    QString MAC;
    QString CurrentIP;
    // "1": the controller takes its address by DHCP.
    QString proto;
    QString ipaddr;
    QString netmask;
    QString gateway;
    // One server, or two separated by a blank.
    QString DNS;
    QString DevName;
    // Where the controller takes configuration requests.
    QString PORT;

    bool isDhcp() const { return proto == QLatin1String("1"); }
};

// At most nine parts, the ninth keeping any further "|"; fewer than six
// parts or an empty first part give a record with an empty MAC.
DevIP_rec ParseDeviceReply(const QString &reply);

// The MAC as shown: trimmed, each blank turned into ":".
QString shownMac(const QString &mac);

// Where configuration requests to this controller go: its PORT when that
// has three characters or more and is a port number, else 8800.
quint16 SelDevTargetPORT(const DevIP_rec &record);

// The DNS text as the two boxes of the editor show it.
struct DnsServers {
    QString first;
    QString second;
};
DnsServers splitDns(const QString &dns);

// What a datagram on the tool's port is.
enum class DeviceAnswer { Record, Received, Done, Refused, Busy, Booting, UnknownStatus };
// The status words are looked for in a fixed order and the last one found
// wins; a text without "_Info#" is a record.
DeviceAnswer answerOf(const QString &text);

} // namespace studio
