#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// The frames of the chat relay: five digits giving the length of the whole
// frame, then one compact JSON object of string values whose characters
// outside printable ASCII are \u escapes, so a frame is plain ASCII.
namespace protocol {

inline constexpr quint16 ChatRelayPort = 8480;
inline constexpr char ChatVersion[] = "V2";
// Five digits cannot say more.
inline constexpr int MaxChatFrameLength = 99999;

// Keys and values in the order they are written.
using ChatFields = QList<QPair<QString, QString>>;

// A whole frame; empty when it would be longer than a frame can be.
QByteArray chatFrame(const ChatFields &fields);

QByteArray chatLogin(const QString &user, const QString &password);
QByteArray chatMessage(const QString &from, const QString &to, const QString &message);
QByteArray chatPing(const QString &from, const QString &to);
QByteArray chatPong(const QString &from, const QString &to);

// A value of a received message: empty when the key is missing or its
// value is no text.
QString chatValue(const QJsonObject &message, const char *key);
// The message's Type, without regard to case.
bool isChatType(const QJsonObject &message, const char *type);

// Cuts what arrives from a relay into frames by their length prefixes. An
// incomplete last frame waits for the next piece; an invalid prefix or
// frame drops everything received so far, so the stream never stalls.
class ChatFrameReader {
public:
    // The messages of every frame completed by these bytes, in order.
    QList<QJsonObject> read(const QByteArray &bytes);
    // Bytes kept for a frame not yet complete.
    qsizetype pending() const { return m_pending.size(); }

private:
    QByteArray m_pending;
};

} // namespace protocol
