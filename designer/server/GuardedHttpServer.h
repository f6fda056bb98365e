#pragma once

#include <httplib.h>

#include <memory>

namespace studio {

namespace guarded {
struct Connection;
}

// What became of bytes of a file sent as a response's body.
enum class FileSent { Sent, Failed, NotThisWay };

// httplib's server, with the connections kept here rather than by its
// workers: one thread watches every connection between requests, and a
// worker takes a connection only once a whole request head is in. Clients
// that connect and say nothing, send slowly, send too much or stop reading
// are closed in bounded time and never hold up other clients or stop();
// requests sent back to back on one connection are answered in turn.
// Relies on httplib 0.11's request processing (process_request, the
// listening socket and the keep-alive count); check them on an upgrade.
class GuardedHttpServer : public httplib::Server {
public:
    GuardedHttpServer();

    // After binding: httplib listens with a backlog of 5, and players that
    // connect in a burst beyond it would have to retry a second later.
    void widenBacklog();

    // For a content provider of a known length on this server: sends the
    // open file's bytes from offset on as the body's next length bytes,
    // from the file straight to the client's socket, never copied through
    // memory. Failed when the file ended early or the client is gone;
    // NotThisWay when the system cannot send the file so, and the caller
    // writes the bytes to the sink itself.
    static FileSent sendFileContent(int file, size_t offset, size_t length,
                                    httplib::DataSink &sink);

private:
    class Workers;

    bool process_and_close_socket(socket_t socket) override;
    // Answers the connection's next request, then lets it wait for another
    // unless it is to close.
    void serve(const std::shared_ptr<guarded::Connection> &connection);

    Workers *m_workers = nullptr;
};

} // namespace studio
