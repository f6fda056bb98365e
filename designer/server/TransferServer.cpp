/*
 * Runs the designer's transfer server and the log and address text the UI shows. StartServer
 * serves a folder through a ProjectServer on the preferred port, or else on the fallback, and
 * signals each change of log or address. UpdateFiles writes the folder's index.html on a thread of
 * its own and posts the outcome back to this object's thread; waitForIndex joins that thread
 * before another starts and before destruction. m_ServerStared is true only for a server on the
 * preferred port, and it decides whether a later start reuses the server or binds anew.
 */
#include "TransferServer.h"

#include "ProjectServer.h"
#include "base/LocalAddresses.h"
#include "base/Messages.h"
#include "base/ProjectWrites.h"
#include "project/DownloadIndex.h"

#include <QDir>
#include <QLocale>
#include <QSaveFile>
#include <QTime>

namespace studio {

namespace {

QString now() {
    return QLocale().toString(QTime::currentTime(), QLocale::LongFormat);
}

} // namespace

TransferServer::TransferServer(TransferPorts ports, QObject *parent)
    : QObject(parent), m_ports(ports) {}

TransferServer::~TransferServer() {
    // Joined first: a std::thread still joinable when destroyed ends the program.
    waitForIndex();
    stop();
}

bool TransferServer::isRunning() const {
    return m_server != nullptr;
}

void TransferServer::stop() {
    m_server.reset();
    // Cleared so that the next StartServer binds afresh instead of only changing the folder.
    m_ServerStared = false;
}

void TransferServer::addLog(const QString &line) {
    // Newest line first.
    m_log.prepend(line);
    emit logChanged();
}

std::unique_ptr<ProjectServer> TransferServer::servingFolder(const QString &docPath) {
    auto server = std::make_unique<ProjectServer>(docPath, ProjectServer::Index::FromFolder);
    // Requests are answered on the server's threads; the news goes to this one.
    server->setRequestLogger([this](const ProjectServer::Request &) {
        // The request's details are ignored; each request answered emits clientConnected on this
        // object's thread.
        QMetaObject::invokeMethod(this, &TransferServer::clientConnected);
    });
    return server;
}

bool TransferServer::StartServer(const QString &docPath, QString *error) {
    m_localIPS = LocalAddresses::GetLocalIPList();
    m_workPath = docPath;
    // The index is rewritten even when a running server is kept.
    UpdateFiles();
    // A server on the preferred port keeps running, players' downloads
    // included, and only its folder changes; one on the fallback tries the
    // preferred port again.
    if (m_server && m_ServerStared) {
        m_server->setFolder(docPath);
        return true;
    }
    stop();
    m_server = servingFolder(docPath);
    if (m_server->listen(m_ports.address, m_ports.preferred)) {
        m_ServerStared = true;
        m_portStr = QString::number(m_ports.preferred);
        ShowServerAddress();
        return true;
    }
    addLog(QStringLiteral("Could not bind socket. Address and port are already in use. (%1)")
               .arg(m_ports.preferred));
    // A new server, since the one that failed to bind is not reused; m_ServerStared stays false
    // here.
    m_server = servingFolder(docPath);
    if (m_server->listen(m_ports.address, m_ports.fallback)) {
        m_portStr = QString::number(m_ports.fallback);
        ShowServerAddress();
        return true;
    }
    // Dropped so that isRunning reports false.
    m_server.reset();
    if (error)
        *error = QStringLiteral("Ports %1 and %2 are both in use: the project cannot be served.")
                     .arg(m_ports.preferred)
                     .arg(m_ports.fallback);
    return false;
}

void TransferServer::ShowServerAddress() {
    const QString port = m_portStr;
    QStringList lines = m_localIPS;
    // With preferred port 8080 and serving on 8081, each address gains ":8081"; on the preferred
    // port addresses stay bare.
    m_portHint = port != QString::number(m_ports.preferred);
    if (m_portHint) {
        for (QString &line : lines)
            line += u':' + port;
    }
    m_addressLabel = QStringLiteral("http://") + LocalAddresses::asLines(lines);
    addLog(now() + QStringLiteral("> Service Started"));
    // Line breaks are stripped so that every address fits on one log line.
    addLog(now() + QStringLiteral("> IP:") +
           LocalAddresses::asLines(m_localIPS).remove(u'\r').remove(u'\n') +
           QStringLiteral(" Port:") + port);
    emit addressChanged();
}

void TransferServer::UpdateFiles() {
    m_localIPS = LocalAddresses::GetLocalIPList();
    if (m_workPath.isEmpty())
        return;
    // Blocks the calling thread until any earlier index write has finished, so that two never
    // write at once.
    waitForIndex();
    addLog(now() + QStringLiteral("> Loading resouce..."));
    addLog(now() + QStringLiteral("> ") + m_workPath);
    const QString folder = m_workPath;
    // The report comes back to the main thread; it is dropped when the
    // server is gone by then.
    m_indexer = std::thread([this, folder] {
        const QStringList files = project::projectFiles(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("index.html"));
        QString refusal;
        QSaveFile index(path);
        const QByteArray text = project::downloadIndexText(files);
        // Short-circuits: a refused path is never opened, and QSaveFile replaces index.html only
        // on commit, after the whole text was written.
        const bool written = studio::projects::mayWrite(folder, path, &refusal) &&
                             index.open(QIODevice::WriteOnly) && index.write(text) == text.size() &&
                             index.commit();
        const int count = int(files.size());
        // Values are captured by copy, and the lambda runs on this object's thread.
        QMetaObject::invokeMethod(this, [this, folder, written, refusal, count] {
            if (written)
                addLog(now() + QStringLiteral("> ") + QString::number(count) +
                       QStringLiteral(" items ready!"));
            if (!refusal.isEmpty()) {
                addLog(now() + QStringLiteral("> ") + refusal);
                emit statusText(refusal);
            }
            // Recorded whether or not the index was written.
            m_LastupdatePath = folder;
        });
    });
}

void TransferServer::waitForIndex() {
    if (m_indexer.joinable())
        m_indexer.join();
}

QString TransferServer::portForPlayers(const QString &docPath) {
    // Only with no server or one on the fallback; the start's error text is not asked for, and the
    // port text of the last successful start is returned.
    if (!m_ServerStared && !docPath.isEmpty()) {
        stop();
        StartServer(docPath);
    }
    return m_portStr;
}

} // namespace studio
