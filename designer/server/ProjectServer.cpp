#include "ProjectServer.h"

#include "GuardedHttpServer.h"
#include "ServedFiles.h"
#include "SocketCalls.h"
#include "project/DownloadIndex.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace studio {

namespace {

// A file that cannot go straight to the socket is read and sent in pieces
// of this size, never whole.
constexpr qint64 kPieceBytes = 256 * 1024;
const char *const kPlainText = "text/plain; charset=utf-8";

QString peerText(const httplib::Request &request) {
    const QString address = QString::fromStdString(request.remote_addr);
    const QString host = address.contains(u':') ? u'[' + address + u']' : address;
    return host + u':' + QString::number(request.remote_port);
}

void refuse(httplib::Response &response) {
    response.status = 404;
    response.set_content("Not Found\n", kPlainText);
}

void serveFile(const QString &path, httplib::Response &response) {
    const auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        refuse(response);
        return;
    }
    const std::string type =
        QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toStdString();
    const qint64 size = file->size();
    // Sent as the client takes it, never read whole: from the file straight
    // to the socket, or piece by piece where the system cannot. The provider
    // holds the file open until the response is done; a file that shrinks
    // meanwhile breaks the transfer off.
    auto piece = std::make_shared<std::vector<char>>();
    response.set_content_provider(
        size_t(size), type, [file, piece](size_t offset, size_t length, httplib::DataSink &sink) {
            const FileSent sent =
                GuardedHttpServer::sendFileContent(file->handle(), offset, length, sink);
            if (sent != FileSent::NotThisWay)
                return sent == FileSent::Sent;
            if (piece->empty())
                piece->resize(size_t(kPieceBytes));
            if (!file->seek(qint64(offset)))
                return false;
            const qint64 read = file->read(piece->data(), std::min(qint64(length), kPieceBytes));
            return read > 0 && sink.write(piece->data(), size_t(read));
        });
}

} // namespace

ProjectServer::ProjectServer(const QString &folder, Index index)
    : m_folder(QDir(folder).absolutePath()), m_index(index),
      m_server(std::make_unique<GuardedHttpServer>()) {}

ProjectServer::~ProjectServer() {
    stop();
}

void ProjectServer::setRequestLogger(RequestLogger logger) {
    m_logger = std::move(logger);
}

void ProjectServer::setFolder(const QString &folder) {
    const std::lock_guard<std::mutex> lock(m_folderLock);
    m_folder = QDir(folder).absolutePath();
}

QString ProjectServer::folder() const {
    const std::lock_guard<std::mutex> lock(m_folderLock);
    return m_folder;
}

bool ProjectServer::listen(const QString &address, quint16 port) {
    if (m_thread.joinable())
        return false;
    // httplib's default also sets SO_REUSEPORT, with which a second server
    // would quietly share a port already taken instead of failing.
    m_server->set_socket_options(sockets::allowAddressReuse);
    // Every request is answered here, before httplib's routing, so none of
    // its regular expressions is run on a path that a client chose.
    m_server->set_pre_routing_handler([this](const httplib::Request &request,
                                             httplib::Response &response) {
        const QString folder = this->folder();
        if (request.method != "GET" && request.method != "HEAD") {
            response.status = 405;
            response.set_header("Allow", "GET, HEAD");
            response.set_content("Method Not Allowed\n", kPlainText);
        } else if (request.path == "/" || request.path == "/index.html") {
            // The folder's own index only when it is a file of the folder,
            // never one that a link leads to elsewhere.
            const QString written =
                m_index == Index::FromFolder ? servedFile(folder, "/index.html") : QString();
            if (!written.isEmpty()) {
                serveFile(written, response);
            } else {
                // Built anew each time, so that a changed folder is seen.
                const QByteArray index = project::downloadIndexText(project::projectFiles(folder));
                response.set_content(index.constData(), size_t(index.size()),
                                     "text/html; charset=utf-8");
            }
        } else {
            const QString file = servedFile(folder, request.path);
            if (file.isEmpty())
                refuse(response);
            else
                serveFile(file, response);
        }
        return httplib::Server::HandlerResponse::Handled;
    });
    m_server->set_logger(
        [this](const httplib::Request &request, const httplib::Response &response) {
            if (m_logger)
                m_logger({peerText(request), QString::fromStdString(request.method),
                          QString::fromStdString(request.path), response.status});
        });

    const std::string host = address.toStdString();
    const int bound = port == 0 ? m_server->bind_to_any_port(host)
                                : (m_server->bind_to_port(host, port) ? int(port) : -1);
    if (bound <= 0)
        return false;
    static_cast<GuardedHttpServer &>(*m_server).widenBacklog();
    m_port = quint16(bound);
    m_threadEnded = false;
    m_thread = std::thread([this] {
        m_server->listen_after_bind();
        m_threadEnded = true;
    });
    // httplib's stop() only ends a loop that has begun; without this wait a
    // stop() right after listen() would leave the thread running for good.
    while (!m_server->is_running() && !m_threadEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void ProjectServer::stop() {
    if (!m_thread.joinable())
        return;
    m_server->stop();
    m_thread.join();
}

} // namespace studio
