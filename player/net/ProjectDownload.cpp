#include "ProjectDownload.h"

#include "DownloadMessages.h"
#include "FileFetch.h"
#include "StagedProject.h"
#include "TransferUrls.h"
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

QString text(const char *utf8) {
    return QString::fromUtf8(utf8);
}

bool isWebServer(const QUrl &server) {
    return server.isValid() && !server.host().isEmpty() &&
           (server.scheme() == QLatin1String("http") || server.scheme() == QLatin1String("https"));
}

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

QString ProjectDownload::localIndexFile(const QString &projectFolder) {
    return QDir(projectFolder).filePath(IndexFileName);
}

bool ProjectDownload::download(const QString &serverUrl, const QString &projectFolder) {
    if (isRunning())
        return false;
    // Index entries start with "/": an address typed with one at its end
    // must not make paths with two.
    QString root = serverUrl;
    while (root.endsWith(u'/'))
        root.chop(1);
    m_server = QUrl(root);
    m_projectFolder = projectFolder;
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
        if (isInterruptionRequested())
            abortAll();
    });
    stopCheck.start(StopCheckMs);

    Tally tally;
    const bool replaced = fetchProject(network, tally);
    emit downloadEnded(tally.done, tally.count, replaced);
}

// The staging folder is gone when this returns.
bool ProjectDownload::fetchProject(QNetworkAccessManager &network, Tally &tally) {
    StagedProject staged(m_projectFolder);
    const QString unprepared = staged.prepare();
    if (!unprepared.isEmpty())
        return keepProject(unprepared);
    const QByteArray indexText = fetchIndex(network, staged.folder());
    if (indexText.isNull()) {
        emit indexFailed();
        return false;
    }
    const project::DownloadIndex index = project::readDownloadIndex(indexText);
    tally.count = int(index.entries.size());
    emit itemsFound(tally.count);
    if (tally.count == 0)
        return false;
    QString failure = fetchFiles(network, staged.folder(), index, tally);
    // Files cut off by a stop failed because of it.
    if (isInterruptionRequested())
        failure = text(messages::DownloadStopped);
    else if (failure.isEmpty() && tally.done == 0)
        failure = text(messages::DownloadNothingArrived);
    if (failure.isEmpty())
        failure = staged.replaceProject([this] { return isInterruptionRequested(); });
    if (!failure.isEmpty())
        return keepProject(failure);
    return true;
}

bool ProjectDownload::keepProject(const QString &why) {
    emit downloadFailed(why);
    return false;
}

// The first file that fails ends the download: the project would not be
// whole without it.
QString ProjectDownload::fetchFiles(QNetworkAccessManager &network, const QString &staging,
                                    const project::DownloadIndex &index, Tally &tally) {
    const auto finishOne = [this, &tally] {
        const QString why = finishOldest();
        if (why.isEmpty())
            ++tally.done;
        return why;
    };
    QString failure;
    for (const project::IndexEntry &entry : index.entries) {
        if (!failure.isEmpty() || isInterruptionRequested())
            break;
        if (!entry.hasFilename)
            continue;
        emit fileStarted(tally.done, entry.filename);
        failure = startFile(network, staging, entry);
        if (failure.isEmpty() && m_fetching.size() >= FilesInFlight)
            failure = finishOne();
    }
    while (!m_fetching.empty()) {
        if (!failure.isEmpty())
            abortAll();
        const QString why = finishOne();
        if (failure.isEmpty())
            failure = why;
    }
    return failure;
}

QString ProjectDownload::startFile(QNetworkAccessManager &network, const QString &staging,
                                   const project::IndexEntry &entry) {
    const QString target = project::downloadTarget(staging, entry.filename);
    if (target.isEmpty())
        return refuse(text(messages::DownloadOutsideFolder) + entry.filename);
    const QUrl url = net::fileUrlOnServer(m_server, entry.url);
    if (!url.isValid())
        return refuse(text(messages::DownloadNotOnServer) + entry.url);
    QDir().mkpath(QFileInfo(target).absolutePath());
    startFetch(network, url, target, entry.filename, m_limits.fileBytes);
    return QString();
}

QString ProjectDownload::finishOldest() {
    // Still listed while it is waited for, so that a stop can abort it.
    if (!m_fetching.front().fetch->isOver()) {
        QEventLoop untilEnded;
        connect(m_fetching.front().fetch.get(), &FileFetch::ended, &untilEnded, &QEventLoop::quit);
        untilEnded.exec();
    }
    const Fetching oldest = std::move(m_fetching.front());
    m_fetching.pop_front();
    switch (oldest.fetch->outcome()) {
    case FileFetch::Outcome::Arrived:
        return QString();
    case FileFetch::Outcome::TooLarge:
        return refuse(text(messages::DownloadTooLarge).arg(oldest.byteLimit >> 20) + oldest.name);
    case FileFetch::Outcome::LeftServer:
        return refuse(text(messages::DownloadRedirectedAway) + oldest.name);
    case FileFetch::Outcome::Running:
    case FileFetch::Outcome::Failed:
        break;
    }
    return text(messages::DownloadFileFailed).arg(oldest.name);
}

QByteArray ProjectDownload::fetchIndex(QNetworkAccessManager &network, const QString &staging) {
    if (!isWebServer(m_server))
        return QByteArray();
    const QString indexFile = localIndexFile(staging);
    startFetch(network, m_server, indexFile, m_server.toString(), m_limits.indexBytes);
    if (!finishOldest().isEmpty())
        return QByteArray();
    QFile file(indexFile);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // An empty index is still an index (with nothing in it), not a failure.
    QByteArray text = file.readAll();
    return text.isNull() ? QByteArray("") : text;
}

void ProjectDownload::startFetch(QNetworkAccessManager &network, const QUrl &url,
                                 const QString &target, const QString &name, qint64 byteLimit) {
    m_fetching.push_back(
        {name, byteLimit,
         std::make_unique<FileFetch>(network, url, target,
                                     FileFetch::Settings{byteLimit, m_limits.timeoutMs})});
}

void ProjectDownload::abortAll() {
    for (const Fetching &fetching : m_fetching)
        fetching.fetch->abort();
}

QString ProjectDownload::refuse(const QString &why) {
    emit fileRefused(why);
    return why;
}
