#include "GuardedHttpServer.h"

#include "SocketCalls.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace studio {

namespace guarded {

using Clock = std::chrono::steady_clock;

// A connection that brings no whole request within this long is closed,
// whether new or between requests; also sent as the Keep-Alive timeout.
constexpr time_t kIdleSeconds = 2;
// Requests one connection may carry before the server closes it.
constexpr size_t kRequestsPerConnection = 100;
// The most that a request line and headers may take together; whoever sends
// more is cut off rather than buffered.
constexpr size_t kHeadBytes = 64 * 1024;
// Threads that answer requests. A request reaches one only once its head is
// in whole, so only clients that read slowly keep one busy.
constexpr size_t kWorkers = 32;
// How long a worker waits for a stalled client at a time, so that it
// notices a stop this soon.
constexpr auto kWriteSlice = std::chrono::milliseconds(100);
// A client that takes none of a response for this long is dropped.
constexpr auto kStallLimit = std::chrono::seconds(5);
// How long a worker waits for a client's next request after answering one
// before handing the connection back to the waiting room: a client fetching
// file after file sends the next at once, and the hand-over costs more.
constexpr int kLingerMilliseconds = 5;

// Milliseconds from now until the time, rounded up; 0 once it is past.
int millisecondsUntil(Clock::time_point time) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(time - Clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// A client's connection: its socket, who is at either end, and the bytes it
// has sent that no request has read yet.
struct Connection {
    explicit Connection(socket_t socket) : socket(socket) {
        sockets::describe(socket, true, peerHost, peerPort);
        sockets::describe(socket, false, localHost, localPort);
    }
    ~Connection() { httplib::detail::close_socket(socket); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Where the next request head ends in the received bytes, just past its
    // empty line; 0 while it is not all in.
    size_t headEnd() const {
        const size_t at = received.find("\r\n\r\n");
        return at == std::string::npos ? 0 : at + 4;
    }

    const socket_t socket;
    std::string peerHost;
    int peerPort = 0;
    std::string localHost;
    int localPort = 0;
    std::string received;
    size_t requests = 0;
    Clock::time_point deadline;
};

// Lets another thread end a poll() early: a datagram to a socket of its own
// on the loopback, which works alike on every platform, unlike a pipe.
class Waker {
public:
    Waker() : m_socket(::socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        auto *raw = reinterpret_cast<sockaddr *>(&address);
        m_ready = m_socket != INVALID_SOCKET && sockets::setNonBlocking(m_socket) &&
                  ::bind(m_socket, raw, length) == 0 && getsockname(m_socket, raw, &length) == 0 &&
                  ::connect(m_socket, raw, length) == 0;
    }
    ~Waker() {
        if (m_socket != INVALID_SOCKET)
            httplib::detail::close_socket(m_socket);
    }
    Waker(const Waker &) = delete;
    Waker &operator=(const Waker &) = delete;

    bool ready() const { return m_ready; }
    socket_t socket() const { return m_socket; }
    void wake() {
        const char signal = 0;
        httplib::detail::send_socket(m_socket, &signal, 1, 0);
    }
    void drain() {
        char signal = 0;
        while (httplib::detail::read_socket(m_socket, &signal, 1, 0) > 0) {
        }
    }

private:
    const socket_t m_socket;
    bool m_ready = false;
};

// Connections between requests, watched by one thread that reads what they
// send. One goes on to a worker only once a whole request head is in, so
// clients that connect and say nothing, or send slowly, hold no worker; one
// that sends no whole head in time, or too long a one, is closed.
class WaitingRoom {
public:
    using HeadIn = std::function<void(std::shared_ptr<Connection>)>;

    explicit WaitingRoom(HeadIn headIn)
        : m_headIn(std::move(headIn)), m_thread([this] { run(); }) {}
    ~WaitingRoom() { stop(); }
    WaitingRoom(const WaitingRoom &) = delete;
    WaitingRoom &operator=(const WaitingRoom &) = delete;

    // Hands the connection on at once when its next head is in already.
    void admit(std::shared_ptr<Connection> connection) {
        if (connection->headEnd() != 0) {
            m_headIn(std::move(connection));
            return;
        }
        connection->deadline = Clock::now() + std::chrono::seconds(kIdleSeconds);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopped)
                return;
            m_arrivals.push_back(std::move(connection));
        }
        m_waker.wake();
    }

    // Closes every waiting connection, and any admitted from now on.
    void stop() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopped = true;
            m_arrivals.clear();
        }
        m_waker.wake();
        if (m_thread.joinable())
            m_thread.join();
    }

public:
    enum class Received { Head, More, Gone };

private:
public:
    static Received receive(Connection &connection) {
        char bytes[16 * 1024];
        const ssize_t count =
            httplib::detail::read_socket(connection.socket, bytes, sizeof(bytes), 0);
        if (count < 0)
            return sockets::broken(connection.socket) ? Received::Gone : Received::More;
        if (count == 0)
            return Received::Gone;
        connection.received.append(bytes, size_t(count));
        const size_t end = connection.headEnd();
        if (end == 0)
            return connection.received.size() > kHeadBytes ? Received::Gone : Received::More;
        return end > kHeadBytes ? Received::Gone : Received::Head;
    }

private:
    void run() {
        std::vector<std::shared_ptr<Connection>> waiting;
        std::vector<std::shared_ptr<Connection>> staying;
        std::vector<pollfd> watched;
        // The waker's socket is watched first; without one, arrivals and
        // stop() are noticed by looking again this often.
        const size_t first = m_waker.ready() ? 1 : 0;
        const auto lookAgain = std::chrono::milliseconds(10);
        for (;;) {
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stopped)
                    return;
                std::move(m_arrivals.begin(), m_arrivals.end(), std::back_inserter(waiting));
                m_arrivals.clear();
            }
            watched.clear();
            if (m_waker.ready())
                watched.push_back(pollfd{m_waker.socket(), POLLIN, 0});
            Clock::time_point wakeAt =
                m_waker.ready() ? Clock::time_point::max() : Clock::now() + lookAgain;
            for (const std::shared_ptr<Connection> &connection : waiting) {
                watched.push_back(pollfd{connection->socket, POLLIN, 0});
                wakeAt = std::min(wakeAt, connection->deadline);
            }
            const int timeout = wakeAt == Clock::time_point::max() ? -1 : millisecondsUntil(wakeAt);
            // A failed poll reports nothing ready; deadlines still pass.
            if (sockets::pollSockets(watched.data(), watched.size(), timeout) < 0)
                std::this_thread::sleep_for(lookAgain);
            if (first != 0 && watched.front().revents != 0)
                m_waker.drain();
            const Clock::time_point now = Clock::now();
            for (size_t i = 0; i < waiting.size(); ++i) {
                std::shared_ptr<Connection> &connection = waiting[i];
                const Received received =
                    watched[first + i].revents != 0 ? receive(*connection) : Received::More;
                if (received == Received::Head)
                    m_headIn(std::move(connection));
                else if (received == Received::More && now < connection->deadline)
                    staying.push_back(std::move(connection));
            }
            // What is left behind is closed now, not at the next wake.
            waiting.swap(staying);
            staying.clear();
        }
    }

    const HeadIn m_headIn;
    Waker m_waker;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<Connection>> m_arrivals;
    bool m_stopped = false;
    std::thread m_thread;
};

// One request of a connection as httplib reads and answers it: the head
// from the bytes the waiting room received, the answer sent as the client
// takes it, until it stalls too long or the server stops. While it lives,
// it is the stream that its thread answers on.
class RequestStream : public httplib::Stream {
public:
    RequestStream(Connection &connection, const std::atomic<socket_t> &listening)
        : m_connection(connection), m_listening(listening), m_outer(t_answering) {
        t_answering = this;
    }
    ~RequestStream() override { t_answering = m_outer; }
    RequestStream(const RequestStream &) = delete;
    RequestStream &operator=(const RequestStream &) = delete;

    // httplib hands a content provider no way to reach the connection; the
    // thread that answers a request is the one that calls its provider.
    static RequestStream *answering() { return t_answering; }

    bool is_readable() const override { return m_read < m_connection.received.size(); }
    bool is_writable() const override { return !m_broken && m_listening != INVALID_SOCKET; }

    ssize_t read(char *ptr, size_t size) override {
        const size_t count = std::min(size, m_connection.received.size() - m_read);
        std::memcpy(ptr, m_connection.received.data() + m_read, count);
        m_read += count;
        return ssize_t(count);
    }

    ssize_t write(const char *ptr, size_t size) override {
        const size_t passed = std::min(size, m_sentFromFile);
        m_sentFromFile -= passed;
        size_t sent = passed;
        Clock::time_point progress = Clock::now();
        while (sent < size) {
            if (!is_writable())
                return -1;
            const ssize_t count =
                httplib::detail::send_socket(m_connection.socket, ptr + sent, size - sent, 0);
            if (count > 0) {
                sent += size_t(count);
                progress = Clock::now();
            } else {
                waitForRoom(progress);
            }
        }
        return ssize_t(size);
    }

    // Sends length bytes of the open file from offset on as the answer's
    // next bytes, from the file to the socket; the write of the same count
    // that follows is then passed over, as those bytes are on their way.
    FileSent sendFile(int file, size_t offset, size_t length) {
        size_t sent = 0;
        Clock::time_point progress = Clock::now();
        while (sent < length) {
            if (!is_writable())
                return FileSent::Failed;
            const long count =
                sockets::sendFromFile(m_connection.socket, file, offset + sent, length - sent);
            if (count > 0) {
                sent += size_t(count);
                progress = Clock::now();
            } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                waitForRoom(progress);
            } else if (count < 0 && sent == 0 && (errno == EINVAL || errno == ENOSYS)) {
                return FileSent::NotThisWay;
            } else {
                // The file ended early, or the connection failed.
                return FileSent::Failed;
            }
        }
        m_sentFromFile += length;
        return FileSent::Sent;
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override {
        ip = m_connection.peerHost;
        port = m_connection.peerPort;
    }
    void get_local_ip_and_port(std::string &ip, int &port) const override {
        ip = m_connection.localHost;
        port = m_connection.localPort;
    }
    socket_t socket() const override { return m_connection.socket; }

    // How many of the received bytes the request has read.
    size_t consumed() const { return m_read; }

private:
    // Waits a while for the client to make room; the stream breaks when the
    // connection failed or the client has taken nothing for too long.
    void waitForRoom(Clock::time_point progress) {
        pollfd entry{m_connection.socket, POLLOUT, 0};
        sockets::pollSockets(&entry, 1, int(kWriteSlice.count()));
        m_broken = sockets::broken(m_connection.socket) || Clock::now() - progress > kStallLimit;
    }

    static thread_local RequestStream *t_answering;

    Connection &m_connection;
    const std::atomic<socket_t> &m_listening;
    RequestStream *const m_outer;
    size_t m_read = 0;
    size_t m_sentFromFile = 0;
    bool m_broken = false;
};

thread_local RequestStream *RequestStream::t_answering = nullptr;

} // namespace guarded

using guarded::Connection;

FileSent GuardedHttpServer::sendFileContent(int file, size_t offset, size_t length,
                                            httplib::DataSink &sink) {
    guarded::RequestStream *stream = guarded::RequestStream::answering();
    if (stream == nullptr)
        return FileSent::NotThisWay;
    const FileSent sent = stream->sendFile(file, offset, length);
    // httplib counts the body's bytes by what its sink is given; the stream
    // passes these over.
    static const char sentAlready = 0;
    if (sent == FileSent::Sent && !sink.write(&sentAlready, length))
        return FileSent::Failed;
    return sent;
}

// The queue that httplib makes on listening and shuts down when it stops:
// it owns the waiting room and the workers.
class GuardedHttpServer::Workers : public httplib::TaskQueue {
public:
    explicit Workers(GuardedHttpServer &server)
        : m_pool(guarded::kWorkers),
          m_room([this, &server](std::shared_ptr<Connection> connection) {
              m_pool.enqueue([&server, connection] { server.serve(connection); });
          }) {}

    // httplib passes each accepted socket this way; taking it in blocks on
    // nothing, so it is done right on the accepting thread.
    void enqueue(std::function<void()> accepted) override { accepted(); }
    void shutdown() override {
        m_room.stop();
        m_pool.shutdown();
    }
    void admit(std::shared_ptr<Connection> connection) { m_room.admit(std::move(connection)); }

private:
    httplib::ThreadPool m_pool;
    guarded::WaitingRoom m_room;
};

GuardedHttpServer::GuardedHttpServer() {
    set_keep_alive_timeout(guarded::kIdleSeconds);
    set_keep_alive_max_count(guarded::kRequestsPerConnection);
    new_task_queue = [this] {
        m_workers = new Workers(*this);
        return m_workers;
    };
}

void GuardedHttpServer::widenBacklog() {
    sockets::widenBacklog(svr_sock_);
}

bool GuardedHttpServer::process_and_close_socket(socket_t socket) {
    auto connection = std::make_shared<Connection>(socket);
    if (!sockets::setNonBlocking(socket) || !sockets::sendAtOnce(socket))
        return false;
    m_workers->admit(std::move(connection));
    return true;
}

// A connection closes when asked to, at its last request, or after a request
// that was not read whole (a bad head, or a body that nothing reads), since
// its remaining bytes cannot be trusted to start one.
void GuardedHttpServer::serve(const std::shared_ptr<Connection> &connection) {
    using guarded::WaitingRoom;
    for (;;) {
        if (svr_sock_ == INVALID_SOCKET)
            return;
        const size_t headEnd = connection->headEnd();
        const bool last = ++connection->requests >= keep_alive_max_count_;
        bool bodiless = false;
        bool closeAsked = false;
        guarded::RequestStream stream(*connection, svr_sock_);
        const bool answered =
            process_request(stream, last, closeAsked, [&bodiless](httplib::Request &request) {
                const std::string length = request.get_header_value("Content-Length");
                bodiless =
                    (length.empty() || length == "0") && !request.has_header("Transfer-Encoding");
            });
        if (!answered || !bodiless || closeAsked || last || stream.consumed() != headEnd)
            return;
        connection->received.erase(0, headEnd);
        // The next request, when it follows at once, is answered here.
        WaitingRoom::Received next =
            connection->headEnd() != 0 ? WaitingRoom::Received::Head : WaitingRoom::Received::More;
        pollfd entry{connection->socket, POLLIN, 0};
        const auto lingerEnd =
            guarded::Clock::now() + std::chrono::milliseconds(guarded::kLingerMilliseconds);
        while (next == WaitingRoom::Received::More &&
               sockets::pollSockets(&entry, 1, guarded::millisecondsUntil(lingerEnd)) > 0)
            next = WaitingRoom::receive(*connection);
        if (next == WaitingRoom::Received::Gone)
            return;
        if (next == WaitingRoom::Received::More) {
            m_workers->admit(connection);
            return;
        }
    }
}

} // namespace studio
