#include "ProjectDownload.h"

#include "DownloadMessages.h"
#include "project/DownloadIndex.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

const QByteArray UserAgent =
    "Mozilla/5.0 (Windows; U; Windows NT 5.2) AppleWebKit/525.13 (KHTML, like Gecko) "
    "Chrome/0.2.149.27 Safari/525.13";
const QString IndexFileName = QStringLiteral("DownloadIdx.xml");
// How often a request looks whether the download is to end.
constexpr int StopCheckMs = 50;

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
        bool tooLarge = false;
        if (HttpGetFile(network, m_serverUrl + entry.url, target, m_limits.fileBytes, &tooLarge))
            ++done;
        else if (tooLarge)
            refuseTooLarge(entry.filename, m_limits.fileBytes);
    }
    emit downloadEnded(done, count);
}

QByteArray ProjectDownload::fetchIndex(QNetworkAccessManager &network) {
    const QString indexFile = localIndexFile(m_storageFolder);
    bool tooLarge = false;
    if (!HttpGetFile(network, m_serverUrl, indexFile, m_limits.indexBytes, &tooLarge)) {
        if (tooLarge)
            refuseTooLarge(m_serverUrl, m_limits.indexBytes);
        return QByteArray();
    }
    QFile file(indexFile);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // An empty index is still an index (with nothing in it), not a failure.
    QByteArray text = file.readAll();
    return text.isNull() ? QByteArray("") : text;
}

void ProjectDownload::refuseTooLarge(const QString &name, qint64 byteLimit) {
    emit fileRefused(QString::fromUtf8(messages::DownloadTooLarge).arg(byteLimit >> 20) + name);
}

bool ProjectDownload::HttpGetFile(QNetworkAccessManager &network, const QString &url,
                                  const QString &fileName, qint64 byteLimit, bool *tooLarge) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::UserAgentHeader, UserAgent);
    request.setTransferTimeout(m_limits.timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(network.get(request));

    bool failed = false;
    auto refuseIfOver = [&](qint64 size) {
        if (!failed && size > byteLimit) {
            *tooLarge = true;
            failed = true;
            reply->abort();
        }
    };
    auto store = [&] {
        if (failed || !reply->isOpen())
            return;
        const QByteArray data = reply->readAll();
        refuseIfOver(file.pos() + data.size());
        if (!failed && file.write(data) != data.size()) {
            failed = true;
            reply->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, [&] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid())
            refuseIfOver(announced.toLongLong());
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, store);

    QEventLoop untilFinished;
    QObject::connect(reply.get(), &QNetworkReply::finished, &untilFinished, &QEventLoop::quit);
    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, [&] {
        if (isInterruptionRequested())
            reply->abort();
    });
    stopCheck.start(StopCheckMs);
    if (!reply->isFinished())
        untilFinished.exec();
    store();
    if (failed || reply->error() != QNetworkReply::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
