#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryFile>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

// One file fetched over HTTP into a temporary file beside its target, and
// renamed over the target only when it arrived whole. What arrives goes to
// the file through a buffer of a fixed size as it comes, and the request
// ends as soon as more than the limit has been received, so that no server
// can make it hold more. Redirects are followed only on the URL's own
// server (scheme, host and port). Runs in the event loop of the thread that
// made it; `ended` says when it is over.
class FileFetch : public QObject {
    Q_OBJECT
public:
    struct Settings {
        qint64 byteLimit = 0;
        int timeoutMs = 0;
    };

    enum class Outcome {
        Running,
        // The file is in place.
        Arrived,
        Failed,
        // Refused for being larger than the limit.
        TooLarge,
        // Refused for redirecting to another server.
        LeftServer,
    };

    FileFetch(QNetworkAccessManager &network, const QUrl &url, const QString &fileName,
              const Settings &settings);
    ~FileFetch() override;

    bool isOver() const { return m_outcome != Outcome::Running; }
    Outcome outcome() const { return m_outcome; }
    void abort();

signals:
    void ended();

private:
    void refuseIfOver(qint64 received);
    void store();
    void finish();
    bool putInPlace();
    void fail(Outcome outcome);

    const QString m_fileName;
    const Settings m_settings;
    QTemporaryFile m_file;
    std::unique_ptr<QNetworkReply> m_reply;
    QByteArray m_buffer;
    // Why it failed, from the moment it did; the outcome follows once the
    // reply has finished.
    Outcome m_failure = Outcome::Running;
    Outcome m_outcome = Outcome::Running;
};
