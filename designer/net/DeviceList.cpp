/*
 * Keeps the controllers found by the device tool: each reply is parsed into a record, matched by
 * MAC through m_rowOfMac, and stored both as a row and as raw text in m_replies. csv turns the
 * rows into text, and the row functions build the texts a list row shows from localized messages.
 */
#include "DeviceList.h"

#include "base/Messages.h"

#include <QStringList>

namespace studio {

namespace msg = messages;

namespace {

constexpr int MinimumMac = 6;

// A field in double quotes when it holds what would end it.
QString csvField(const QString &text) {
    // Fields holding a comma, quote or line break are quoted with each quote doubled, so a"b
    // becomes "a""b"; other fields go as they stand.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

DeviceList::Result DeviceList::add(const QString &reply) {
    // Checked before parsing, so an oversized reply is never split.
    if (reply.size() > MaxReplyLength)
        return {Outcome::TooLong};
    const DevIP_rec record = ParseDeviceReply(reply);
    if (record.MAC.size() < MinimumMac)
        return {Outcome::Ignored};
    const auto found = m_rowOfMac.constFind(record.MAC);
    if (found != m_rowOfMac.cend()) {
        // The row keeps its index; only its record and stored reply are replaced.
        m_rows[*found] = record;
        m_replies.insert(record.MAC, reply);
        return {Outcome::Updated, *found};
    }
    // A new MAC is refused once 1024 rows exist; updates of known MACs are handled above and still
    // pass.
    if (m_rows.size() >= MaxRows)
        return {Outcome::Full};
    // Replies of controllers no longer listed make room first.
    if (m_replies.size() >= MaxRows)
        m_replies.removeIf([this](const auto &entry) { return !m_rowOfMac.contains(entry.key()); });
    m_replies.insert(record.MAC, reply);
    m_rows.append(record);
    m_rowOfMac.insert(record.MAC, int(m_rows.size() - 1));
    return {Outcome::Added, int(m_rows.size() - 1)};
}

void DeviceList::clearRows() {
    m_rows.clear();
    m_rowOfMac.clear();
}

QString DeviceList::csv() const {
    QString text = QStringLiteral("MAC,IP,Mode,Name,Port\r\n");
    for (const DevIP_rec &record : m_rows) {
        const QStringList fields{shownMac(record.MAC), record.CurrentIP,
                                 record.isDhcp() ? QStringLiteral("DHCP")
                                                 : QStringLiteral("static"),
                                 record.DevName.trimmed(), record.PORT};
        QStringList quoted;
        for (const QString &field : fields)
            quoted.append(csvField(field));
        text += quoted.join(u',') + QStringLiteral("\r\n");
    }
    return text;
}

QString rowCaption(const DevIP_rec &record) {
    return ui(msg::DeviceName) + record.DevName.trimmed() + QStringLiteral(" (") +
           shownMac(record.MAC) + u')';
}

QString rowAddresses(const DevIP_rec &record) {
    return ui(msg::DeviceAddress) + record.CurrentIP + ui(msg::DeviceGateway) + record.gateway;
}

QString rowMode(const DevIP_rec &record) {
    return ui(record.isDhcp() ? msg::DhcpMode : msg::FixedMode);
}

} // namespace studio
