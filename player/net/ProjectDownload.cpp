#include "ProjectDownload.h"

#include "DownloadMessages.h"
#include "FileFetch.h"
#include "project/DownloadIndex.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTimer>

namespace {

const QString IndexFileName = QStringLiteral("DownloadIdx.xml");
// How often the download looks whether it is to end.
constexpr int StopCheckMs = 50;
// The next file is asked for while one still arrives, so that the time a
// request takes to go out and come back is not spent waiting.
constexpr std::size_t FilesInFlight = 2;

} // namespace

ProjectDownload::ProjectDownload(QObject *parent) : QThread(parent) {
    setObjectName(QStringLiteral("ProjectDownload"));
}

ProjectDownload::~ProjectDownload() {
    stop();
}

QString ProjectDownload::serverUrl(const QString &address) {
    const QString trimmed = address.trimmed();
    if (trimmed.toUpper().contains(QLatin1String("HTTP://")))
        return trimmed;
    return QStringLiteral("http://") + trimmed;
}

QString ProjectDownload::localIndexFile(const QString &storageFolder) {
    return QDir(storageFolder).filePath(IndexFileName);
}

bool ProjectDownload::download(const QString &serverUrl, const QString &storageFolder) {
    if (isRunning())
        return false;
    // Index entries start with "/": an address typed with one at its end
    // must not make paths with two.
    m_serverUrl = serverUrl;
    while (m_serverUrl.endsWith(u'/'))
        m_serverUrl.chop(1);
    m_storageFolder = storageFolder;
    start();
    return true;
}

void ProjectDownload::stop() {
    requestInterruption();
    wait();
}

void ProjectDownload::run() {
    QNetworkAccessManager network;
    network.setProxy(QNetworkProxy::NoProxy);
    QTimer stopCheck;
    connect(&stopCheck, &QTimer::timeout, &stopCheck, [this] {
        if (isInterruptionRequested()) {
            for (const Fetching &fetching : m_fetching)
                fetching.fetch->abort();
        }
    });
    stopCheck.start(StopCheckMs);

    const QByteArray indexText = fetchIndex(network);
    if (indexText.isNull()) {
        emit indexFailed();
        emit downloadEnded(0, 0);
        return;
    }
    const project::DownloadIndex index = project::readDownloadIndex(indexText);
    const int count = int(index.entries.size());
    emit itemsFound(count);
    int done = 0;
    for (const project::IndexEntry &entry : index.entries) {
        if (isInterruptionRequested())
            break;
        if (!entry.hasFilename)
            continue;
        emit fileStarted(done, entry.filename);
        const QString target = project::downloadTarget(m_storageFolder, entry.filename);
        if (target.isEmpty()) {
            emit fileRefused(QString::fromUtf8(messages::DownloadOutsideFolder) + entry.filename);
            continue;
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        startFetch(network, m_serverUrl + entry.url, target, entry.filename, m_limits.fileBytes);
        if (m_fetching.size() >= FilesInFlight)
            done += finishOldest() ? 1 : 0;
    }
    while (!m_fetching.empty())
        done += finishOldest() ? 1 : 0;
    emit downloadEnded(done, count);
}

QByteArray ProjectDownload::fetchIndex(QNetworkAccessManager &network) {
    const QString indexFile = localIndexFile(m_storageFolder);
    startFetch(network, m_serverUrl, indexFile, m_serverUrl, m_limits.indexBytes);
    if (!finishOldest())
        return QByteArray();
    QFile file(indexFile);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // An empty index is still an index (with nothing in it), not a failure.
    QByteArray text = file.readAll();
    return text.isNull() ? QByteArray("") : text;
}

void ProjectDownload::startFetch(QNetworkAccessManager &network, const QString &url,
                                 const QString &target, const QString &name, qint64 byteLimit) {
    m_fetching.push_back(
        {name, byteLimit,
         std::make_unique<FileFetch>(network, url, target,
                                     FileFetch::Settings{byteLimit, m_limits.timeoutMs})});
}

bool ProjectDownload::finishOldest() {
    // Still listed while it is waited for, so that a stop can abort it.
    if (!m_fetching.front().fetch->isOver()) {
        QEventLoop untilEnded;
        connect(m_fetching.front().fetch.get(), &FileFetch::ended, &untilEnded, &QEventLoop::quit);
        untilEnded.exec();
    }
    const Fetching oldest = std::move(m_fetching.front());
    m_fetching.pop_front();
    if (oldest.fetch->wasTooLarge())
        emit fileRefused(QString::fromUtf8(messages::DownloadTooLarge).arg(oldest.byteLimit >> 20) +
                         oldest.name);
    return oldest.fetch->succeeded();
}
