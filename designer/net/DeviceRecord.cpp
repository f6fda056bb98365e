/*
 * Reads the controller's replies to the device tool: a bar-separated record, its MAC, port and DNS
 * fields, and the status words that mark a datagram as an answer rather than a record.
 */
#include "DeviceRecord.h"
#include "DeviceSettings.h"

#include <QStringList>

#include <array>
#include <utility>

namespace studio {

namespace {

constexpr int RecordParts = 9;
constexpr int RequiredParts = 6;
constexpr quint16 DefaultTargetPort = 8800;
constexpr int MinimumPortText = 3;

} // namespace

DevIP_rec ParseDeviceReply(const QString &reply) {
    QStringList parts;
    qsizetype start = 0;
    // At most eight bars are split, so the ninth part keeps any further bar.
    while (parts.size() < RecordParts - 1) {
        const qsizetype bar = reply.indexOf(u'|', start);
        if (bar < 0)
            break;
        parts.append(reply.mid(start, bar - start));
        start = bar + 1;
    }
    parts.append(reply.mid(start));
    if (parts.size() < RequiredParts || parts.constFirst().isEmpty())
        return {};
    // Missing trailing parts become empty: "A|B|C|D|E|F" gives an empty DNS, DevName and PORT.
    parts.resize(RecordParts);
    return {parts[0], parts[1], parts[2], parts[3], parts[4],
            parts[5], parts[6], parts[7], parts[8]};
}

QString shownMac(const QString &mac) {
    // Trimmed first, so outer blanks never become colons: " 00 1A " shows as "00:1A".
    return mac.trimmed().replace(u' ', u':');
}

quint16 SelDevTargetPORT(const DevIP_rec &record) {
    // "80" gives 8800 because it is short, "9000" gives 9000, and "70000" and "abc" give 8800.
    if (record.PORT.size() < MinimumPortText)
        return DefaultTargetPort;
    bool ok = false;
    const uint port = record.PORT.toUInt(&ok);
    return ok && port > 0 && port <= 65535 ? quint16(port) : DefaultTargetPort;
}

DnsServers splitDns(const QString &dns) {
    if (dns.contains(u' ')) {
        const QString trimmed = dns.trimmed();
        const qsizetype blank = trimmed.indexOf(u' ');
        if (blank < 0)
            return {trimmed, QString()};
        return {trimmed.left(blank), trimmed.mid(blank + 1)};
    }
    return {dns.size() >= MinimumDnsText ? dns : QString(), QString()};
}

DeviceAnswer answerOf(const QString &text) {
    if (!text.contains(QLatin1String("_Info#")))
        return DeviceAnswer::Record;
    static const std::array<std::pair<const char *, DeviceAnswer>, 5> words{{
        {"_Info#RCV", DeviceAnswer::Received},
        {"_Info#DON", DeviceAnswer::Done},
        {"_Info#ERR", DeviceAnswer::Refused},
        {"_Info#BUSY", DeviceAnswer::Busy},
        {"_Info#BOOT", DeviceAnswer::Booting},
    }};
    DeviceAnswer answer = DeviceAnswer::UnknownStatus;
    // Table order wins, not text order: a text holding both RCV and DON is Done.
    for (const auto &[word, meaning] : words) {
        if (text.contains(QLatin1String(word)))
            answer = meaning;
    }
    return answer;
}

} // namespace studio
