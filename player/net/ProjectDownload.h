#pragma once

#include <QString>
#include <QThread>
#include <QUrl>

#include <deque>
#include <memory>

class FileFetch;
class QNetworkAccessManager;
namespace project {
struct DownloadIndex;
struct IndexEntry;
} // namespace project

// Fetches a project from a designer's transfer server on a thread of its
// own: the index at the server's root, then every file it lists, into a
// staging folder beside the project folder. Only when every listed file
// arrived whole does the new project take the previous one's place, in one
// step; otherwise the previous project stays as it was. Every request goes
// to the server's scheme, host and port. Tells the main thread about each
// step through queued signals, in order, ending with downloadEnded.
class ProjectDownload : public QThread {
    Q_OBJECT
public:
    struct Limits {
        // Counted on the bytes received, so that no answer is held longer.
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
    static QString localIndexFile(const QString &projectFolder);

    // Starts one download unless one runs.
    bool download(const QString &serverUrl, const QString &projectFolder);
    // Ends a running download soon; waits for its thread.
    void stop();

signals:
    // The index could not be fetched.
    void indexFailed();
    // The index lists this many entries (0: it is no index).
    void itemsFound(int count);
    void fileStarted(int done, const QString &filename);
    void fileRefused(const QString &why);
    // The project was left as it was, and why, unless indexFailed or
    // itemsFound(0) said so already.
    void downloadFailed(const QString &why);
    // Always last: files fetched, entries listed (0 when no index), and
    // whether the new project took the previous one's place.
    void downloadEnded(int done, int count, bool replaced);

protected:
    void run() override;

private:
    // A file being fetched, with what to call it when it is refused.
    struct Fetching {
        QString name;
        qint64 byteLimit = 0;
        std::unique_ptr<FileFetch> fetch;
    };
    struct Tally {
        int done = 0;
        int count = 0;
    };

    // True when the new project took the previous one's place.
    bool fetchProject(QNetworkAccessManager &network, Tally &tally);
    // Says why the project stays as it was; false.
    bool keepProject(const QString &why);
    // Each returns why the project is to stay as it was; empty when the
    // files went well.
    QString fetchFiles(QNetworkAccessManager &network, const QString &staging,
                       const project::DownloadIndex &index, Tally &tally);
    QString startFile(QNetworkAccessManager &network, const QString &staging,
                      const project::IndexEntry &entry);
    // Waits for the file asked for first.
    QString finishOldest();

    // Fetches the index; a null array when it cannot be.
    QByteArray fetchIndex(QNetworkAccessManager &network, const QString &staging);
    void startFetch(QNetworkAccessManager &network, const QUrl &url, const QString &target,
                    const QString &name, qint64 byteLimit);
    void abortAll();
    QString refuse(const QString &why);

    Limits m_limits;
    QUrl m_server;
    QString m_projectFolder;
    // Owned by the download's thread.
    std::deque<Fetching> m_fetching;
};
