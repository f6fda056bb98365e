/*
 * Tests the blocking one-shot network calls in net against peers that run on 127.0.0.1. A
 * TestWebServer covers HTTP GET, GET-to-memory and POST. LoopbackPeer sessions cover TCP, and a
 * bound QUdpSocket covers UDP. Each peer runs a QTcpServer on a QThread of its own; its
 * constructor waits on a semaphore until the port is known, and its destructor stops the accept
 * loop and joins. TestWebServer records every non-empty request under a mutex, so a test can check
 * paths, headers and bodies after a call returns. Time-out cases run as a parameterised suite
 * against /slow, which answers after SlowAnswerMs.
 */
#include "net/OneShotNet.h"

#include "TempFolder.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QNetworkDatagram>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace {

const QString Greeting = QStringLiteral("你好，世界");
// Ten bytes with an explicit length, so the embedded zero byte stays in the body and binary bodies
// are checked byte for byte.
const QByteArray Picture("\x89PNG\r\n\0\x01\xff", 10);
const QByteArray LateAnswer("late but here");
// The time-out cases rely on this being above 100 ms and below the default time-out that short
// values stand for.
constexpr unsigned long SlowAnswerMs = 300;
// Each blocking wait on the peer side is bounded by this, so a client that never sends or never
// closes cannot hold a peer thread forever.
constexpr int PeerWaitMs = 2000;

// Writes bytes and waits until they have left, as a blocking peer must.
void send(QTcpSocket &socket, const QByteArray &bytes) {
    socket.write(bytes);
    socket.waitForBytesWritten(PeerWaitMs);
}

// Keeps the connection until the client closes it (it may already have).
void waitForClientToLeave(QTcpSocket &socket) {
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(PeerWaitMs);
}

// A peer on 127.0.0.1 that serves one connection at a time on a thread of its
// own, because the calls under test block the test thread.
class LoopbackPeer {
public:
    using Session = std::function<void(QTcpSocket &)>;

    explicit LoopbackPeer(Session session) {
        QSemaphore listening;
        // The lambda holds the semaphore by reference, which works only because the constructor
        // blocks on acquire until the thread has released it.
        m_thread.reset(QThread::create([this, session = std::move(session), &listening] {
            QTcpServer server;
            // Port 0 lets the system choose a free port, which serverPort reports afterwards.
            server.listen(QHostAddress::LocalHost, 0);
            // m_port is written before release and read only after acquire, so the semaphore
            // orders the two threads' access to it.
            m_port = server.serverPort();
            listening.release();
            while (!m_stopping) {
                // A 20 ms poll keeps the loop checking m_stopping, so the destructor's wait ends
                // soon after any running session returns.
                if (!server.waitForNewConnection(20))
                    continue;
                std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
                // The session runs on this thread, so a second connection waits in the backlog
                // until the first session returns.
                session(*socket);
                // Closing from this side ends a reply that carries no length of its own, and the
                // wait keeps the socket alive until the client has gone too.
                socket->disconnectFromHost();
                waitForClientToLeave(*socket);
            }
        }));
        m_thread->start();
        listening.acquire();
    }
    ~LoopbackPeer() {
        // A running session is not interrupted, so the destructor's wait also covers the rest of
        // that session.
        m_stopping = true;
        m_thread->wait();
    }
    quint16 port() const { return m_port; }

private:
    std::atomic<bool> m_stopping{false};
    quint16 m_port = 0;
    std::unique_ptr<QThread> m_thread;
};

// Looks only at the head, the text before the first blank line. With no blank line, indexOf gives
// -1 and left(-1) keeps the whole request. Lines are split on \n and trimmed, so the trailing \r
// drops away: "Content-Length: 12\r" gives "12". The name is compared without case, and an absent
// header gives an empty array.
QByteArray headerOf(const QByteArray &request, const QByteArray &name) {
    const QByteArray head = request.left(request.indexOf("\r\n\r\n"));
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return QByteArray();
}

QByteArray pathOf(const QByteArray &request) {
    // The second space-separated token of the request line: "GET /text HTTP/1.1" gives "/text".
    // value(1) gives an empty array when there is no space.
    return request.split(' ').value(1);
}

QByteArray bodyOf(const QByteArray &request) {
    return request.mid(request.indexOf("\r\n\r\n") + 4);
}

// Head and body as announced by Content-Length.
QByteArray readHttpRequest(QTcpSocket &socket) {
    QByteArray request;
    // Reads until the blank line. A peer quiet for PeerWaitMs makes it return what has arrived,
    // which is empty for a connection that was opened but never used.
    while (!request.contains("\r\n\r\n")) {
        if (!socket.waitForReadyRead(PeerWaitMs))
            return request;
        request += socket.readAll();
    }
    // The full size is the head, four bytes of blank line and Content-Length. A missing header
    // gives toInt() 0, so a GET ends at the head; a 100-byte head with Content-Length 18 needs 122
    // bytes.
    const qsizetype total =
        request.indexOf("\r\n\r\n") + 4 + headerOf(request, "Content-Length").toInt();
    while (request.size() < total && socket.waitForReadyRead(PeerWaitMs))
        request += socket.readAll();
    return request;
}

// Builds a whole HTTP/1.1 answer with Content-Length and Connection: close; each line of
// extraHeaders must end in its own \r\n.
QByteArray response(const QByteArray &status, const QByteArray &body,
                    const QByteArray &extraHeaders = QByteArray()) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

// Routes on the path alone, so the method plays no part. /echo returns the request body, /moved
// redirects to /text, /slow sleeps on the peer thread first, and any other path gets 404.
QByteArray answerTo(const QByteArray &request) {
    const QByteArray path = pathOf(request);
    if (path == "/text")
        return response("200 OK", Greeting.toUtf8());
    if (path == "/bytes")
        return response("200 OK", Picture);
    if (path == "/echo")
        return response("200 OK", bodyOf(request));
    if (path == "/moved")
        return response("302 Found", QByteArray(), "Location: /text\r\n");
    if (path == "/slow") {
        QThread::msleep(SlowAnswerMs);
        return response("200 OK", LateAnswer);
    }
    if (path == "/broken")
        return response("500 Internal Server Error", "broken");
    return response("404 Not Found", "no such page");
}

// A web server with fixed pages that keeps every request it was sent.
class TestWebServer {
public:
    QString url(const QString &path) const {
        // The path is appended as given, so it must start with a slash.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_peer.port()).arg(path);
    }
    // Returns a copy taken under the mutex, because the peer thread may append at the same moment.
    QList<QByteArray> requests() const {
        QMutexLocker lock(&m_mutex);
        return m_requests;
    }

private:
    void serve(QTcpSocket &socket) {
        const QByteArray request = readHttpRequest(socket);
        // A connection the client opened ahead and then left unused says nothing.
        if (request.isEmpty())
            return;
        {
            QMutexLocker lock(&m_mutex);
            m_requests.append(request);
        }
        // The answer is sent only after the request is recorded, so a test that reads requests()
        // after the call returns sees it.
        send(socket, answerTo(request));
    }

    // mutable so that the const requests() can lock it.
    mutable QMutex m_mutex;
    QList<QByteArray> m_requests;
    // Last, so that its thread has stopped before the rest goes away.
    LoopbackPeer m_peer{[this](QTcpSocket &socket) { serve(socket); }};
};

// Each test gets a fresh server and temporary folder, so the recorded requests start empty.
class OneShotNetHttp : public ::testing::Test {
protected:
    TestWebServer server;
    TempFolder folder;
};

TEST_F(OneShotNetHttp, GetReturnsTheBodyDecodedAsUtf8) {
    EXPECT_EQ(net::idHttpGet(server.url("/text"), 1000), Greeting);
}

// The User-Agent must match the fixed string byte for byte, and the accepted charset must be
// UTF-8.
TEST_F(OneShotNetHttp, GetSendsTheUserAgentExactly) {
    net::idHttpGet(server.url("/text"), 1000);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(headerOf(server.requests().first(), "User-Agent"),
              QByteArray("Mozilla/5.0 (Windows; U; Windows NT 5.2) AppleWebKit/525.13 (KHTML, "
                         "like Gecko) Chrome/0.2.149.27 Safari/525.13"));
    EXPECT_EQ(headerOf(server.requests().first(), "Accept-Charset"), QByteArray("UTF-8"));
}

// Two recorded requests show that the client followed the Location itself, rather than the server
// serving the target page.
TEST_F(OneShotNetHttp, GetFollowsARedirect) {
    EXPECT_EQ(net::idHttpGet(server.url("/moved"), 1000), Greeting);
    const QList<QByteArray> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(pathOf(requests.at(0)), QByteArray("/moved"));
    EXPECT_EQ(pathOf(requests.at(1)), QByteArray("/text"));
}

TEST_F(OneShotNetHttp, MemoryStreamReturnsTheBodyBytes) {
    EXPECT_EQ(net::idHttpGetToMemoryStream(server.url("/bytes"), 1000), Picture);
}

TEST_F(OneShotNetHttp, PostSendsTheFileContentAndReturnsTheAnswer) {
    const QByteArray content = QStringLiteral("温度=25\n湿度=60").toUtf8();
    const QString file = folder.write(QStringLiteral("post.txt"), content);
    EXPECT_EQ(net::idHttpPost(server.url("/echo"), file, 1000), QString::fromUtf8(content));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests().first().startsWith("POST /echo "));
}

// For a file that does not exist, no request is made at all, not even an empty POST.
TEST_F(OneShotNetHttp, PostOfAMissingFileSendsNothing) {
    EXPECT_EQ(net::idHttpPost(server.url("/echo"), folder.path(QStringLiteral("none.txt")), 1000),
              QString());
    EXPECT_TRUE(server.requests().isEmpty());
}

// 404 and 500 both give empty results from all three calls, even though each comes with a body.
TEST_F(OneShotNetHttp, ErrorStatusesGiveEmptyResults) {
    const QString file = folder.write(QStringLiteral("post.txt"), "x");
    for (const char *path : {"/missing", "/broken"}) {
        const QString url = server.url(QString::fromLatin1(path));
        EXPECT_EQ(net::idHttpGet(url, 1000), QString()) << path;
        EXPECT_EQ(net::idHttpPost(url, file, 1000), QString()) << path;
        EXPECT_EQ(net::idHttpGetToMemoryStream(url, 1000), QByteArray()) << path;
    }
}

TEST_F(OneShotNetHttp, NothingListeningGivesAnEmptyResult) {
    // Listening and then closing the probe gives a port that was free a moment ago and now has no
    // listener.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    EXPECT_EQ(net::idHttpGet(QStringLiteral("http://127.0.0.1:%1/text").arg(closedPort), 1000),
              QString());
}

// The worker runs no event loop, so the call must wait for its answer without one on the calling
// thread.
TEST_F(OneShotNetHttp, WorksOnAThreadWithoutAnEventLoopOfItsOwn) {
    QString body;
    std::unique_ptr<QThread> worker(
        QThread::create([&] { body = net::idHttpGet(server.url("/text"), 1000); }));
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
    EXPECT_EQ(body, Greeting);
}

// The server answers /slow only after 300 ms: a time-out below 100 ms must
// stand for the default, while 100 ms is taken as given.
struct TimeoutCase {
    // Also serves as the case's test name, through the name generator below.
    const char *name;
    std::function<QByteArray(const QString &url, int timeoutMs)> call;
    int timeoutMs;
    // Whether the call should return LateAnswer rather than an empty result.
    bool answered;
};

QByteArray getText(const QString &url, int timeoutMs) {
    return net::idHttpGet(url, timeoutMs).toUtf8();
}

QByteArray postText(const QString &url, int timeoutMs) {
    // Writes a one-byte file for each call, so the POST has a body to send.
    TempFolder folder;
    return net::idHttpPost(url, folder.write(QStringLiteral("post.txt"), "x"), timeoutMs).toUtf8();
}

QByteArray memoryBytes(const QString &url, int timeoutMs) {
    return net::idHttpGetToMemoryStream(url, timeoutMs);
}

class OneShotNetTimeout : public ::testing::TestWithParam<TimeoutCase> {};

TEST_P(OneShotNetTimeout, ShortTimeoutsStandForTheDefault) {
    const TimeoutCase c = GetParam();
    // The server is created per case because this suite has no fixture.
    TestWebServer server;
    EXPECT_EQ(c.call(server.url("/slow"), c.timeoutMs), c.answered ? LateAnswer : QByteArray());
}

// For each of the three calls, 50 ms falls back to the default, so the 300 ms answer arrives; 100
// ms is taken as given and runs out first.
INSTANTIATE_TEST_SUITE_P(OneShotNet, OneShotNetTimeout,
                         ::testing::Values(TimeoutCase{"GetFifty", getText, 50, true},
                                           TimeoutCase{"GetHundred", getText, 100, false},
                                           TimeoutCase{"PostFifty", postText, 50, true},
                                           TimeoutCase{"PostHundred", postText, 100, false},
                                           TimeoutCase{"MemoryFifty", memoryBytes, 50, true},
                                           TimeoutCase{"MemoryHundred", memoryBytes, 100, false}),
                         [](const ::testing::TestParamInfo<TimeoutCase> &info) {
                             return std::string(info.param.name);
                         });

QString sendTcp(const LoopbackPeer &peer, const QString &data) {
    // idSendTCP takes the port as a string.
    return net::idSendTCP(QStringLiteral("127.0.0.1"), QString::number(peer.port()), data, 1000);
}

QByteArray takeRequest(QTcpSocket &socket) {
    // One wait and one read, which is enough for the short requests these tests send.
    socket.waitForReadyRead(PeerWaitMs);
    return socket.readAll();
}

TEST(OneShotNetTcp, GathersAReplyWrittenInTwoParts) {
    // The second part starts in the middle of a character's bytes.
    const QByteArray reply = QStringLiteral("温度 25°C").toUtf8();
    LoopbackPeer peer([&](QTcpSocket &socket) {
        takeRequest(socket);
        send(socket, reply.left(4));
        // The 100 ms gap stays below the quiet period that ends gathering, so both parts belong to
        // the reply.
        QThread::msleep(100);
        send(socket, reply.mid(4));
        waitForClientToLeave(socket);
    });
    EXPECT_EQ(sendTcp(peer, QStringLiteral("TEMP?")), QString::fromUtf8(reply));
}

TEST(OneShotNetTcp, APeerAnsweringAfterTheGatherWaitGivesAnEmptyReply) {
    LoopbackPeer peer([](QTcpSocket &socket) {
        takeRequest(socket);
        // 400 ms of silence after the request is longer than the gather wait, so the client has
        // stopped listening before the reply is sent.
        QThread::msleep(400);
        send(socket, "too late");
        waitForClientToLeave(socket);
    });
    EXPECT_EQ(sendTcp(peer, QStringLiteral("TEMP?")), QString());
}

TEST(OneShotNetTcp, SendsNonAsciiCharactersAsQuestionMarks) {
    LoopbackPeer echo([](QTcpSocket &socket) { send(socket, takeRequest(socket)); });
    // The echo peer returns exactly what arrived, so ° and each of the two CJK characters come
    // back as one '?' each.
    EXPECT_EQ(sendTcp(echo, QStringLiteral("25°C 温度 ok")), QStringLiteral("25?C ?? ok"));
}

TEST(OneShotNetTcp, NothingListeningGivesAnEmptyReply) {
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    EXPECT_EQ(net::idSendTCP(QStringLiteral("127.0.0.1"), QString::number(closedPort),
                             QStringLiteral("TEMP?"), 500),
              QString());
}

TEST(OneShotNetTcp, ATricklingPeerKeepsNoOneWhoIsToStop) {
    std::atomic<bool> peerDone{false};
    LoopbackPeer trickle([&peerDone](QTcpSocket &socket) {
        takeRequest(socket);
        // A byte every 100 ms, never a quiet 250 ms: the reply never ends by itself.
        for (int i = 0; i < 100 && socket.state() == QAbstractSocket::ConnectedState; ++i) {
            send(socket, "x");
            QThread::msleep(100);
        }
        peerDone = true;
    });
    QElapsedTimer clock;
    clock.start();
    // The stop callback turns true after 400 ms. Without it the 100-byte trickle would last about
    // 10 s, and the 3000 ms bound shows that the call returned soon after the stop.
    const QString reply =
        net::idSendTCP(QStringLiteral("127.0.0.1"), QString::number(trickle.port()),
                       QStringLiteral("TEMP?"), 500, [&clock] { return clock.elapsed() > 400; });
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_FALSE(reply.isEmpty()) << "what came before the stop is kept";
    // The peer is still trickling when the call returns, so the callback ended the call, not the
    // end of the data.
    EXPECT_FALSE(peerDone);
}

TEST_F(OneShotNetHttp, ARequestEndsAsSoonAsItsCallerIsToStop) {
    // A stop callback that is true from the start gives an empty result, even though /slow would
    // answer within the 2000 ms time-out.
    EXPECT_EQ(net::idHttpGet(server.url("/slow"), 2000, [] { return true; }), QString());
}

TEST(OneShotNetUdp, SendsOneUtf8Datagram) {
    QUdpSocket receiver;
    ASSERT_TRUE(receiver.bind(QHostAddress::LocalHost, 0));
    const QString data = QStringLiteral("温度=25");
    net::idSendUDP(QStringLiteral("127.0.0.1"), receiver.localPort(), data, 0);
    ASSERT_TRUE(receiver.waitForReadyRead(PeerWaitMs));
    EXPECT_EQ(receiver.receiveDatagram().data(), data.toUtf8());
    // Exactly one datagram arrived: nothing more is pending after the first.
    EXPECT_FALSE(receiver.hasPendingDatagrams());
}

} // namespace
