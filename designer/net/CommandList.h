#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QNetworkReply;

namespace studio {

// The commands programmed on a controller, as its command-list document
// holds them: any root, each child element one command with its caption
// `name` and its task `link`. The dialog lists them last first, after an
// empty row.
class CommandList {
public:
    // Larger documents are no command list.
    static constexpr qsizetype MaxBytes = 4 * 1024 * 1024;

    // Takes the document's commands; false, with `why`, and the list as it
    // was, for a document that is too large, not XML or has a command
    // without its caption or task.
    bool read(const QByteArray &document, QString *why);
    bool isEmpty() const { return m_commands.isEmpty(); }
    int size() const { return int(m_commands.size()); }

    // The rows: an empty one, then the captions from the last command to the first.
    QStringList rows() const;
    // The task of a row; empty for row 0 and rows past the end.
    QString linkOfRow(int row) const;
    // The row of the first command with that task; 0 when none has it.
    int rowOfLink(const QString &link) const;

private:
    struct Command {
        QString name;
        QString link;
    };
    QList<Command> m_commands;
};

// Fetches a controller's command-list document over HTTP, one request at a
// time, without blocking: each request asks anew (the local time is added)
// and gives up after a second without an answer.
class CommandListDownload : public QObject {
    Q_OBJECT
public:
    static inline const QString Path = QStringLiteral("/varnex/control_cmd_list_xml.aspx");

    using QObject::QObject;
    ~CommandListDownload() override;

    // `host` may carry a port ("10.0.0.5:8081"). A request still running is
    // given up.
    void start(const QString &host);
    void stop();
    bool isRunning() const { return !m_reply.isNull(); }

signals:
    // The answer, empty on any error, which `error` then names.
    void finished(const QByteArray &body, const QString &error);

private:
    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
};

} // namespace studio
