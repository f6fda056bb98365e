/*
 * Writes and reads the frames of the chat relay. chatFrame serialises ordered fields as compact
 * JSON by hand and prefixes the five-digit total length, and the chat builders fill the standard
 * fields ending with VerID. ChatFrameReader keeps the bytes of several read calls in m_pending and
 * cuts complete frames off its front, parsing each one with QJsonDocument.
 */
#include "protocol/ChatFrame.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace protocol {

namespace {

constexpr int PrefixLength = 5;
// The shortest frame: the prefix and "{}".
constexpr int ShortestFrame = PrefixLength + 2;

QByteArray jsonText(const QString &text) {
    QByteArray out = "\"";
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'"' || unit == u'\\') {
            out += '\\';
            out += char(unit);
        } else if (unit >= 0x20 && unit < 0x7F) {
            out += char(unit);
        } else {
            out += "\\u" + QByteArray::number(unit, 16).rightJustified(4, '0');
        }
    }
    return out + '"';
}

// The length the prefix gives, or -1 when it is no length a frame can have.
int prefixLength(const QByteArray &bytes) {
    // read passes exactly five bytes, so every index here is in range.
    int length = 0;
    for (int i = 0; i < PrefixLength; ++i) {
        const char c = bytes[i];
        if (c < '0' || c > '9')
            return -1;
        length = length * 10 + (c - '0');
    }
    // A length under 7, such as "00003", cannot hold the prefix and "{}". Refusing it also keeps
    // read from advancing by zero and looping forever.
    return length >= ShortestFrame ? length : -1;
}

} // namespace

QByteArray chatFrame(const ChatFields &fields) {
    QByteArray json = "{";
    for (const auto &[key, value] : fields) {
        // The comma goes before every pair after the first; json holds only "{" until the first
        // pair is added.
        if (json.size() > 1)
            json += ',';
        json += jsonText(key) + ':' + jsonText(value);
    }
    json += '}';
    // The length counts the prefix too: {"a":"b"} is 9 bytes, so the frame is 14 bytes long and
    // begins with "00014".
    const qsizetype length = json.size() + PrefixLength;
    if (length > MaxChatFrameLength)
        return QByteArray();
    return QByteArray::number(length).rightJustified(PrefixLength, '0') + json;
}

QByteArray chatLogin(const QString &user, const QString &password) {
    return chatFrame({{"Type", "Login"}, {"User", user}, {"Pass", password}, {"VerID", ChatVersion}});
}

QByteArray chatMessage(const QString &from, const QString &to, const QString &message) {
    return chatFrame(
        {{"Type", "Msg"}, {"From", from}, {"To", to}, {"Msg", message}, {"VerID", ChatVersion}});
}

QByteArray chatPing(const QString &from, const QString &to) {
    return chatFrame({{"Type", "Ping"}, {"From", from}, {"To", to}, {"VerID", ChatVersion}});
}

QByteArray chatPong(const QString &from, const QString &to) {
    return chatFrame({{"Type", "Pong"}, {"From", from}, {"To", to}, {"VerID", ChatVersion}});
}

QString chatValue(const QJsonObject &message, const char *key) {
    return message.value(QLatin1String(key)).toString();
}

bool isChatType(const QJsonObject &message, const char *type) {
    // For example, a Type of "msg" matches "Msg".
    return chatValue(message, "Type").compare(QLatin1String(type), Qt::CaseInsensitive) == 0;
}

QList<QJsonObject> ChatFrameReader::read(const QByteArray &bytes) {
    m_pending += bytes;
    QList<QJsonObject> messages;
    qsizetype start = 0;
    while (m_pending.size() - start >= PrefixLength) {
        const int length = prefixLength(m_pending.mid(start, PrefixLength));
        // Messages already cut in this call are still returned; only the unread bytes are dropped.
        if (length < 0) {
            m_pending.clear();
            return messages;
        }
        // An incomplete frame stays in m_pending from start onward and waits for more bytes.
        if (m_pending.size() - start < length)
            break;
        const QJsonDocument json = QJsonDocument::fromJson(
            m_pending.mid(start + PrefixLength, length - PrefixLength));
        // An array or invalid JSON drops everything pending, just as a bad prefix does.
        if (!json.isObject()) {
            m_pending.clear();
            return messages;
        }
        messages.append(json.object());
        start += length;
    }
    // Consumed frames are removed once, at the end, rather than after each frame.
    m_pending.remove(0, start);
    return messages;
}

} // namespace protocol
