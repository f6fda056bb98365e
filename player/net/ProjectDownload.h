#pragma once

#include <QString>
#include <QThread>

#include <deque>
#include <memory>

class FileFetch;
class QNetworkAccessManager;

// Fetches a project from a designer's transfer server on a thread of its
// own: the index at the server's root, then every file it lists into the
// storage folder. Files are streamed to a temporary file beside their
// target and renamed into place only when complete. Tells the main thread
// about each step through queued signals, in order, ending with
// downloadEnded.
class ProjectDownload : public QThread {
    Q_OBJECT
public:
    struct Limits {
        qint64 indexBytes = qint64(16) << 20;
        qint64 fileBytes = qint64(1) << 30;
        // Without data for this long a request fails (connecting included).
        int timeoutMs = 4000;
    };

    explicit ProjectDownload(QObject *parent = nullptr);
    ~ProjectDownload() override;

    void setLimits(const Limits &limits) { m_limits = limits; }

    // The address typed or learnt, as a server URL: "http://" is put in
    // front unless the address names a scheme of that kind already.
    static QString serverUrl(const QString &address);
    // The file the index is kept in.
    static QString localIndexFile(const QString &storageFolder);

    // Starts one download unless one runs.
    bool download(const QString &serverUrl, const QString &storageFolder);
    // Ends a running download soon; waits for its thread.
    void stop();

signals:
    // The index could not be fetched.
    void indexFailed();
    // The index lists this many entries (0: it is no index).
    void itemsFound(int count);
    void fileStarted(int done, const QString &filename);
    void fileRefused(const QString &why);
    // Always last: files fetched and entries listed (0 when no index).
    void downloadEnded(int done, int count);

protected:
    void run() override;

private:
    // A file being fetched, with what to call it when it is refused.
    struct Fetching {
        QString name;
        qint64 byteLimit = 0;
        std::unique_ptr<FileFetch> fetch;
    };

    // Fetches the index; a null array when it cannot be.
    QByteArray fetchIndex(QNetworkAccessManager &network);
    void startFetch(QNetworkAccessManager &network, const QString &url, const QString &target,
                    const QString &name, qint64 byteLimit);
    // Waits for the file asked for first; true when it arrived.
    bool finishOldest();

    Limits m_limits;
    QString m_serverUrl;
    QString m_storageFolder;
    // Owned by the download's thread.
    std::deque<Fetching> m_fetching;
};
