#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryFile>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// One file fetched over HTTP into a temporary file beside its target, and
// renamed over the target only when it arrived whole. Runs in the event
// loop of the thread that made it; `ended` says when it is over.
class FileFetch : public QObject {
    Q_OBJECT
public:
    struct Settings {
        qint64 byteLimit = 0;
        int timeoutMs = 0;
    };

    FileFetch(QNetworkAccessManager &network, const QString &url, const QString &fileName,
              const Settings &settings);
    ~FileFetch() override;

    bool isOver() const { return m_over; }
    // The file is in place.
    bool succeeded() const { return m_succeeded; }
    // It was refused for being larger than the limit.
    bool wasTooLarge() const { return m_tooLarge; }
    void abort();

signals:
    void ended();

private:
    void refuseIfOver(qint64 size);
    void store();
    void finish();
    void fail();

    const QString m_fileName;
    const Settings m_settings;
    QTemporaryFile m_file;
    std::unique_ptr<QNetworkReply> m_reply;
    QByteArray m_buffer;
    bool m_failed = false;
    bool m_tooLarge = false;
    bool m_succeeded = false;
    bool m_over = false;
};
