#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

namespace studio {

// Serves one project folder over HTTP as the designer's transfer server
// does: the download index at the root, and every file below the folder at
// its path. Nothing outside the folder is ever served, symbolic links
// included, and nothing is written into it. Clients that connect and send
// nothing, send too much or too slowly, or stop reading hold up neither the
// other clients nor stop().
class ProjectServer {
public:
    struct Request {
        // Address and port, e.g. "127.0.0.1:50412".
        QString peer;
        QString method;
        // Percent-decoded, as looked up in the folder.
        QString path;
        int status = 0;
    };
    // Called once a response has been sent, on one of the server's threads.
    using RequestLogger = std::function<void(const Request &)>;

    // Built: the download index is made anew for every request. FromFolder:
    // the folder's own "index.html" is the default document, as the
    // designer writes it (built when there is none, or when it is a link
    // that leads out of the folder).
    enum class Index { Built, FromFolder };

    explicit ProjectServer(const QString &folder, Index index = Index::Built);
    ~ProjectServer();
    ProjectServer(const ProjectServer &) = delete;
    ProjectServer &operator=(const ProjectServer &) = delete;

    // Set before listen().
    void setRequestLogger(RequestLogger logger);
    // Serves another folder from the next request on, without a break for
    // the clients connected.
    void setFolder(const QString &folder);

    // Binds to the address (an IP address in text) and port, 0 for any
    // free one, and serves on a thread of its own. False when the port
    // cannot be bound.
    bool listen(const QString &address, quint16 port);
    quint16 port() const { return m_port; }
    // Ends serving and waits for the server's threads.
    void stop();

private:
    QString folder() const;

    mutable std::mutex m_folderLock;
    QString m_folder;
    const Index m_index;
    RequestLogger m_logger;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    std::atomic<bool> m_threadEnded{false};
    quint16 m_port = 0;
};

} // namespace studio
