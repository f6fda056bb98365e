/*
 * Bridges a relay chat account and a controller. Messages that users send to the gateway go to the
 * controller as task text. Batches from the controller that are state reports go back as Msg
 * frames to the user who sent the latest task that reached the controller. Both clients' log lines
 * pass out through the gateway's own event signal, and start opens both links.
 */
#include "Gateway.h"

#include "MessageText.h"
#include "protocol/ChatFrame.h"
#include "protocol/WireTexts.h"

std::optional<QString> reportBody(const QString &batch) {
    QStringView rest(batch);
    const QLatin1String keepAliveAnswer(protocol::KeepAliveAnswer);
    // Any number of keep-alive answers glued in front is skipped, so two answers followed by the
    // marker still count as a report.
    while (rest.startsWith(keepAliveAnswer))
        rest = rest.mid(keepAliveAnswer.size());
    // Anything else at the front, including an empty batch, means the batch is not a report.
    if (!rest.startsWith(QLatin1String(protocol::ReportMarker)))
        return std::nullopt;
    // Finds the end of the marker line and then skips one line break (CR, LF or CRLF), so the body
    // starts on the next line; a marker with no line break gives an empty body.
    qsizetype start = 0;
    while (start < rest.size() && rest[start] != u'\r' && rest[start] != u'\n')
        ++start;
    if (start < rest.size() && rest[start] == u'\r')
        ++start;
    if (start < rest.size() && rest[start] == u'\n')
        ++start;
    return rest.mid(start).toString();
}

Gateway::Gateway(const QHostAddress &relay, quint16 relayPort, const Account &account,
                 const QString &controllerHost, quint16 controllerPort, QObject *parent)
    : QObject(parent), m_relay(relay, relayPort, account),
      m_controller(controllerHost, controllerPort) {
    connect(&m_relay, &ChatClient::event, this, &Gateway::event);
    connect(&m_controller, &ControllerClient::event, this, &Gateway::event);
    connect(&m_relay, &ChatClient::messageReceived, this, &Gateway::passTask);
    connect(&m_controller, &ControllerClient::batchReceived, this, &Gateway::passBatch);
}

void Gateway::start() {
    m_relay.start();
    m_controller.start();
}

void Gateway::passTask(const QString &from, const QString &task) {
    // A failed send leaves m_lastUser unchanged, so reports keep going to the user of the last
    // task that reached the controller.
    if (!m_controller.send(task)) {
        emit event(QStringLiteral("task from %1 dropped, no link to the controller: %2")
                       .arg(printableMessage(from), printableMessage(task)));
        // The sender learns of the failure with kind "0", the same kind the relay uses for its
        // offline notice.
        tell(from, QStringLiteral("0"),
             QStringLiteral("the controller at %1 is not connected").arg(m_controller.address()));
        return;
    }
    // Only the latest sender is kept, so a report arriving after tasks from two users goes to the
    // second, whichever task it answers.
    m_lastUser = from;
    emit event(QStringLiteral("task %1 -> controller: %2")
                   .arg(printableMessage(from), printableMessage(task)));
}

void Gateway::passBatch(const QString &batch) {
    const std::optional<QString> body = reportBody(batch);
    if (!body) {
        emit event(QStringLiteral("not a report, kept back: %1").arg(printableMessage(batch)));
        return;
    }
    if (m_lastUser.isEmpty()) {
        emit event(QStringLiteral("report kept back, nobody has sent a task yet: %1")
                       .arg(printableMessage(*body)));
        return;
    }
    emit event(QStringLiteral("report -> %1: %2")
                   .arg(printableMessage(m_lastUser), printableMessage(*body)));
    // The body goes as Base64 of its UTF-8 bytes under kind "2", so line breaks and other
    // characters in the report survive as message text.
    tell(m_lastUser, QStringLiteral("2"), QString::fromLatin1(body->toUtf8().toBase64()));
}

void Gateway::tell(const QString &user, const QString &kind, const QString &text) {
    const QByteArray frame = protocol::chatFrame(
        {{"Type", "Msg"}, {"From", m_relay.user()}, {"To", user}, {"mType", kind}, {"Msg", text}});
    // Both failures are only logged; the user is not told.
    if (frame.isEmpty())
        emit event(QStringLiteral("message to %1 dropped, too long for a frame")
                       .arg(printableMessage(user)));
    else if (!m_relay.send(frame))
        emit event(QStringLiteral("message to %1 dropped, no link to the relay")
                       .arg(printableMessage(user)));
}
