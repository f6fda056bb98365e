/*
 * CommandList parses an XML command list into name and link pairs and maps them to list rows. Row
 * 0 is blank, and later rows run from the last command to the first. CommandListDownload fetches
 * the document over HTTP, aborts replies that are too large or replaced, and emits finished with
 * the bytes or an error text. Parsing is all-or-nothing: m_commands changes only when the whole
 * document is accepted.
 */
#include "CommandList.h"

#include <QDateTime>
#include <QNetworkReply>
#include <QXmlStreamReader>

namespace studio {

namespace {
constexpr int TimeoutMs = 1000;
} // namespace

bool CommandList::read(const QByteArray &document, QString *why) {
    if (document.size() > MaxBytes) {
        *why = QStringLiteral("the command list is larger than %1 MiB").arg(MaxBytes >> 20);
        return false;
    }
    QList<Command> commands;
    QXmlStreamReader xml(document);
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Any DTD token rejects the document outright.
        if (token == QXmlStreamReader::DTD) {
            *why = QStringLiteral("the command list holds declarations");
            return false;
        }
        if (token == QXmlStreamReader::EndElement)
            --depth;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // The root element is depth 1 and its direct children are depth 2. Only those children
        // become commands, and deeper elements are skipped.
        if (++depth != 2)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (!attributes.hasAttribute(QStringLiteral("name")) ||
            !attributes.hasAttribute(QStringLiteral("link"))) {
            *why = QStringLiteral("command %1 has no name or no link").arg(commands.size() + 1);
            return false;
        }
        commands.append(Command{attributes.value(QStringLiteral("name")).toString(),
                                attributes.value(QStringLiteral("link")).toString()});
    }
    if (xml.hasError()) {
        *why = QStringLiteral("the command list is no XML: %1 (line %2)")
                   .arg(xml.errorString())
                   .arg(xml.lineNumber());
        return false;
    }
    m_commands = std::move(commands);
    return true;
}

QStringList CommandList::rows() const {
    // The leading empty string is row 0, which no command occupies.
    QStringList rows{QString()};
    for (auto command = m_commands.crbegin(); command != m_commands.crend(); ++command)
        rows.append(command->name);
    return rows;
}

QString CommandList::linkOfRow(int row) const {
    // With 3 commands, row 1 maps to index 2 (the last command) and row 3 to index 0. Row 0 and
    // row 4 give an empty link.
    const int index = size() - row;
    return row >= 1 && index >= 0 ? m_commands[index].link : QString();
}

int CommandList::rowOfLink(const QString &link) const {
    for (int index = 0; index < size(); ++index) {
        if (m_commands[index].link == link)
            return size() - index;
    }
    return 0;
}

CommandListDownload::~CommandListDownload() {
    stop();
}

void CommandListDownload::start(const QString &host) {
    // Dropping any earlier request first means only the newest reply can emit finished.
    stop();
    // Every request differs, so that no cache between answers an old list.
    const QString url = QStringLiteral("http://") + host + Path + QStringLiteral("?=") +
                        QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"));
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(TimeoutMs);
    QNetworkReply *reply = m_network.get(request);
    m_reply = reply;
    // A document larger than a command list can be is not read to its end.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > CommandList::MaxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        // A reply that stop() or a later start() has already replaced is only deleted.
        if (m_reply != reply)
            return;
        m_reply = nullptr;
        if (reply->error() != QNetworkReply::NoError) {
            emit finished(QByteArray(), reply->errorString());
            return;
        }
        // Reading one byte past the limit lets an oversized body reach CommandList::read, which
        // rejects it.
        emit finished(reply->read(CommandList::MaxBytes + 1), QString());
    });
}

void CommandListDownload::stop() {
    if (QNetworkReply *reply = m_reply) {
        // m_reply is cleared before abort(), so a finished signal raised by the abort sees a stale
        // reply and emits nothing.
        m_reply = nullptr;
        reply->abort();
        reply->deleteLater();
    }
}

} // namespace studio
