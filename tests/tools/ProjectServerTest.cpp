/*
 * Exercises studio::ProjectServer over real loopback sockets. Each test makes a temporary project
 * folder, starts a server on a port the system picks, and checks the raw HTTP answers byte for
 * byte. exchangeRaw and exchange send one request and read until the server closes. readReplies
 * instead cuts several answers off one kept-open connection by their Content-Length. Parameterised
 * suites cover file paths, request targets that must stay inside the folder, ranges and
 * compression requests, and malformed requests. The other tests check logging, port conflicts,
 * request pipelining, and that stop() returns within four seconds despite idle, half-sent or
 * stalled clients.
 */
#include "server/ProjectServer.h"
#include "FileBytes.h"
#include "TempFolder.h"
#include "project/DownloadIndex.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

namespace {

// One parsed answer: head is everything before the first blank line, body everything after it, and
// status stays 0 when no complete head arrived, which the tests read as "nothing answered".
struct Reply {
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// The request written byte for byte, and the whole answer as the server
// closes after it; status 0 when nothing came back.
Reply exchangeRaw(quint16 port, const QByteArray &request) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(2000))
        return {};
    socket.write(request);
    QByteArray response;
    // waitForReadyRead returns false on disconnect or after five quiet seconds, so the loop ends
    // promptly only when the server closes, as Connection: close asks it to.
    while (socket.waitForReadyRead(5000))
        response += socket.readAll();
    // Picks up any bytes that arrived together with the close.
    response += socket.readAll();
    // The four bytes "\r\n\r\n" end the head, so the body starts at headEnd + 4.
    const qsizetype headEnd = response.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return {};
    Reply reply;
    reply.head = response.left(headEnd);
    reply.body = response.mid(headEnd + 4);
    // The status line "HTTP/1.1 200 OK" split at spaces gives "200" at index 1; a line with no
    // second field gives an empty value and toInt yields 0.
    reply.status = reply.head.left(reply.head.indexOf("\r\n")).split(' ').value(1).toInt();
    return reply;
}

// One request with exactly the given target, unlike a URL class which would
// tidy "..".
Reply exchange(quint16 port, const QByteArray &target, const QByteArray &method = "GET") {
    // Connection: close makes the server end the connection after its answer, which is what lets
    // exchangeRaw's read loop finish without waiting out its timeout.
    return exchangeRaw(port, method + ' ' + target +
                                 " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// Listens on port 0 so the system assigns a free port, which port() then reports; a failed listen
// is recorded but the test goes on, and its requests then get status 0.
struct Server {
    studio::ProjectServer server;

    explicit Server(const QString &folder) : server(folder) {
        EXPECT_TRUE(server.listen(QStringLiteral("127.0.0.1"), 0));
    }
    quint16 port() const { return server.port(); }
};

TEST(ProjectServer, TheRootIsTheDownloadIndexOfTheFolderAsItIsNow) {
    TempFolder project;
    project.write(QStringLiteral("index.ui"), "x");
    project.write(QStringLiteral("res/a b.png"), "x");
    Server server(project.path());

    const Reply root = exchange(server.port(), "/");
    EXPECT_EQ(root.status, 200);
    EXPECT_TRUE(root.head.contains("\r\nContent-Type: text/html; charset=utf-8"))
        << root.head.constData();
    // The expected body comes from the same index functions applied to the folder, so this pins
    // that the root serves that rendering rather than any particular format.
    EXPECT_EQ(root.body, project::downloadIndexText(project::projectFiles(project.path())));

    project.write(QStringLiteral("page2.ui"), "x");
    const Reply again = exchange(server.port(), "/index.html");
    EXPECT_EQ(again.status, 200);
    // Asked again after page2.ui was written, the index must list it, so the listing is built per
    // request, not once at start.
    EXPECT_EQ(again.body,
              project::downloadIndexText({"index.ui", "page2.ui", QStringLiteral("res/a b.png")}));
    // The index is produced in memory and never written into the served folder.
    EXPECT_FALSE(QFile::exists(project.path(QStringLiteral("index.html"))));
}

// name is the file's path on disk and target the request target naming it, percent-encoded where
// needed: a space as %20, "&" as %26, and a non-ASCII name as its escaped UTF-8 bytes.
struct FileCase {
    const char *name;
    const char *target;
};

// Googletest calls PrintTo to show a parameter in failure messages; the target alone identifies
// the case.
void PrintTo(const FileCase &c, std::ostream *out) {
    *out << c.target;
}

class FilesByPath : public testing::TestWithParam<FileCase> {};

TEST_P(FilesByPath, ComeBackByteForByte) {
    TempFolder project;
    const QString name = QString::fromUtf8(GetParam().name);
    // Seeding from the name's hash gives each case different bytes, so a file answered for the
    // wrong name would not match.
    const QByteArray contents = scrambledBytes(5000, quint32(qHash(name)));
    project.write(name, contents);
    Server server(project.path());
    const Reply reply = exchange(server.port(), GetParam().target);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, contents);
}

INSTANTIATE_TEST_SUITE_P(ProjectServer, FilesByPath,
                         testing::Values(FileCase{"index.ui", "/index.ui"},
                                         FileCase{"res/sub/deep.png", "/res/sub/deep.png"},
                                         FileCase{"res/a b.png", "/res/a%20b.png"},
                                         FileCase{"page&2.ui", "/page%262.ui"},
                                         FileCase{"res/温度.png", "/res/%E6%B8%A9%E5%BA%A6.png"},
                                         FileCase{"empty.txt", "/empty.txt"}));

struct RequestCase {
    const char *method;
    // "{secret}" stands for the absolute path of a file beside the folder.
    const char *target;
    int status;
};

void PrintTo(const RequestCase &c, std::ostream *out) {
    *out << c.method << ' ' << c.target;
}

class RequestTargets : public testing::TestWithParam<RequestCase> {};

// The folder "project" with a file "secret.txt" beside it, and links inside
// that lead there.
TEST_P(RequestTargets, GetTheirStatus) {
    TempFolder root;
    // The layout is root/secret.txt beside root/project. Inside project, outside.txt links to the
    // secret, up links to the root, and lamp.png links to res/lamp.png, which stays inside. Only
    // project is served.
    const QString secret = root.write(QStringLiteral("secret.txt"), "secret");
    const QString project = root.path(QStringLiteral("project"));
    root.write(QStringLiteral("project/index.ui"), "x");
    root.write(QStringLiteral("project/res/lamp.png"), "x");
    ASSERT_TRUE(QFile::link(secret, project + QStringLiteral("/outside.txt")));
    ASSERT_TRUE(QFile::link(root.path(), project + QStringLiteral("/up")));
    ASSERT_TRUE(QFile::link(project + QStringLiteral("/res/lamp.png"),
                            project + QStringLiteral("/lamp.png")));
    Server server(project);

    // "/{secret}" becomes a target such as "/" followed by the absolute path, e.g.
    // "//tmp/x/secret.txt".
    const QByteArray target = QByteArray(GetParam().target).replace("{secret}", secret.toUtf8());
    const Reply reply = exchange(server.port(), target, GetParam().method);
    EXPECT_EQ(reply.status, GetParam().status) << target.constData();
    // Whatever the status, the secret file's text must never appear in what comes back.
    EXPECT_FALSE(reply.body.contains("secret"));
}

// A query string does not change which file is served, and HEAD is accepted. Dots and slashes
// hidden by percent-encoding, backslashes, absolute paths, links that resolve outside the folder,
// directories, a missing file and an encoded NUL are all 404; POST is 405.
INSTANTIATE_TEST_SUITE_P(
    ProjectServer, RequestTargets,
    testing::Values(
        RequestCase{"GET", "/res/lamp.png", 200}, RequestCase{"HEAD", "/res/lamp.png", 200},
        RequestCase{"GET", "/lamp.png", 200}, RequestCase{"GET", "/res/lamp.png?v=2", 200},
        RequestCase{"GET", "/../secret.txt", 404}, RequestCase{"GET", "/%2e%2e/secret.txt", 404},
        RequestCase{"GET", "/res/%2E%2E/%2E%2E/secret.txt", 404},
        RequestCase{"GET", "/res%2f..%2f..%2fsecret.txt", 404},
        RequestCase{"GET", "/res%5C..%5C..%5Csecret.txt", 404},
        RequestCase{"GET", "/{secret}", 404}, RequestCase{"GET", "/%2F{secret}", 404},
        RequestCase{"GET", "/outside.txt", 404}, RequestCase{"GET", "/up/secret.txt", 404},
        RequestCase{"GET", "/res", 404}, RequestCase{"GET", "/res/", 404},
        RequestCase{"GET", "/missing.png", 404}, RequestCase{"GET", "/index.ui%00.png", 404},
        RequestCase{"POST", "/index.ui", 405}));

TEST(ProjectServer, SendsABigFileWhole) {
    TempFolder project;
    // 20 * 1024 * 1024 is 20971520 bytes, the Content-Length checked below; EXPECT_TRUE instead of
    // EXPECT_EQ keeps a mismatch from printing twenty megabytes.
    const QByteArray contents = scrambledBytes(20 * 1024 * 1024, 7);
    project.write(QStringLiteral("media/clip.mp4"), contents);
    Server server(project.path());
    const Reply reply = exchange(server.port(), "/media/clip.mp4");
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.head.contains("\r\nContent-Length: 20971520")) << reply.head.constData();
    EXPECT_TRUE(reply.body == contents) << "received " << reply.body.size() << " bytes";
}

// A file's bytes go from the file straight to the socket; whatever httplib
// makes of a request, the bytes it frames must be the file's, in order.
struct FilePartCase {
    const char *name;
    QByteArray method;
    QByteArray headers;
    int status;
    // Built from the file's contents.
    QByteArray (*expectedBody)(const QByteArray &contents);
};

void PrintTo(const FilePartCase &c, std::ostream *out) {
    *out << c.name;
}

class FileParts : public testing::TestWithParam<FilePartCase> {};

TEST_P(FileParts, AreTheFilesOwnBytes) {
    TempFolder project;
    const QByteArray contents = scrambledBytes(600 * 1024, 5);
    project.write(QStringLiteral("notes.txt"), contents);
    Server server(project.path());
    // The case's extra headers go after the usual ones and before the blank line that ends the
    // head.
    const Reply reply =
        exchangeRaw(server.port(), GetParam().method +
                                       " /notes.txt HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: "
                                       "close\r\n" +
                                       GetParam().headers + "\r\n");
    EXPECT_EQ(reply.status, GetParam().status) << reply.head.constData();
    EXPECT_TRUE(reply.body == GetParam().expectedBody(contents))
        << "received " << reply.body.size() << " bytes";
}

// Asking for compression must still give the raw bytes with 200. Ranges are inclusive:
// bytes=1000-299999 is 299000 bytes from offset 1000, and bytes=-10 the last ten. HEAD gets an
// empty body.
INSTANTIATE_TEST_SUITE_P(
    ProjectServer, FileParts,
    testing::Values(
        FilePartCase{"text asked compressed", "GET", "Accept-Encoding: gzip, deflate, br\r\n", 200,
                     [](const QByteArray &contents) { return contents; }},
        FilePartCase{"one range", "GET", "Range: bytes=1000-299999\r\n", 206,
                     [](const QByteArray &contents) { return contents.mid(1000, 299000); }},
        FilePartCase{"the last bytes", "GET", "Range: bytes=-10\r\n", 206,
                     [](const QByteArray &contents) { return contents.right(10); }},
        FilePartCase{"head only", "HEAD", "", 200,
                     [](const QByteArray &) { return QByteArray(); }}),
    [](const testing::TestParamInfo<FilePartCase> &info) {
        // Test names may hold only letters, digits and underscores, so spaces become underscores,
        // as in "one_range".
        return QString::fromLatin1(info.param.name).replace(u' ', u'_').toStdString();
    });

// Several ranges come as parts of one answer, each the file's bytes.
TEST(ProjectServer, SeveralRangesAreEachTheFilesBytes) {
    TempFolder project;
    // 400 KiB is 409600 bytes, so the range 300000-399999 asks for 100000 bytes that all exist.
    const QByteArray contents = scrambledBytes(400 * 1024, 6);
    project.write(QStringLiteral("media/clip.mp4"), contents);
    Server server(project.path());
    const Reply reply = exchangeRaw(server.port(), "GET /media/clip.mp4 HTTP/1.1\r\nHost: "
                                                   "127.0.0.1\r\nConnection: close\r\nRange: "
                                                   "bytes=0-99,300000-399999\r\n\r\n");
    EXPECT_EQ(reply.status, 206);
    // The answer is a multipart body with separators between the parts, so the test checks only
    // that each slice appears in it and that the second comes after the first.
    const qsizetype first = reply.body.indexOf(contents.mid(0, 100));
    const qsizetype second = reply.body.indexOf(contents.mid(300000, 100000));
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);
}

// The answer was promised the file's size: a file cut short while it is
// sent ends the connection, so that the client sees the answer incomplete,
// rather than leaving it waiting for bytes that no longer exist.
TEST(ProjectServer, AFileCutShortWhileSentEndsTheConnection) {
    TempFolder project;
    const qint64 size = 48 * 1024 * 1024;
    project.write(QStringLiteral("media/clip.mp4"), scrambledBytes(int(size), 8));
    Server server(project.path());
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(socket.waitForConnected(2000));
    socket.write("GET /media/clip.mp4 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    // The first bytes have arrived, so the answer with its 48 MiB Content-Length is under way
    // before the file shrinks.
    ASSERT_TRUE(socket.waitForReadyRead(5000));
    // Unread, the answer fills the buffers on the way and the server waits.
    QFile file(project.path() + QStringLiteral("/media/clip.mp4"));
    // The file is cut to 1 MiB while the server is still blocked sending it.
    ASSERT_TRUE(file.resize(1024 * 1024));
    qint64 received = socket.readAll().size();
    // Reads until the connection drops or five seconds pass with nothing new.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        received += socket.readAll().size();
    received += socket.readAll().size();
    EXPECT_NE(socket.state(), QAbstractSocket::ConnectedState);
    // The connection must have ended, and short of the promised size.
    EXPECT_LT(received, size);
}

QByteArray download(QNetworkAccessManager &network, const QString &url) {
    // The unique_ptr owns the reply and deletes it when this function returns.
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(url))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // A reply may already be finished, otherwise the spy waits up to five seconds, running the
    // event loop that delivers the finished signal.
    EXPECT_TRUE(reply->isFinished() || finished.wait(5000)) << url.toStdString();
    EXPECT_EQ(reply->error(), QNetworkReply::NoError) << url.toStdString();
    return reply->readAll();
}

// As the player does it: the index from the address typed in, then every
// file by its url.
TEST(ProjectServer, APlayerDownloadsEveryFileTheIndexLists) {
    TempFolder project;
    // In sorted order, as they are compared at the end.
    const QStringList names = {"index.ui", "page&2.ui", "res/Thumbs.db", "res/a b.png",
                               QStringLiteral("res/sub/温度.png")};
    for (const QString &name : names)
        project.write(name, scrambledBytes(3000, quint32(qHash(name))));
    Server server(project.path());

    QNetworkAccessManager network;
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
    const project::DownloadIndex index = project::readDownloadIndex(download(network, address));
    ASSERT_TRUE(index.error.isEmpty()) << index.error.toStdString();
    QStringList received;
    for (const project::IndexEntry &entry : index.entries) {
        // Each filename starts with "/", so appending it to the folder path gives the file on
        // disk, and mid(1) below drops that slash for the comparison.
        QFile file(project.path() + entry.filename);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << entry.filename.toStdString();
        // Each url is appended to the bare address, so it must be a path that starts with "/",
        // escaped as the player's URL class expects.
        EXPECT_EQ(download(network, address + entry.url), file.readAll())
            << entry.url.toStdString();
        received << entry.filename.mid(1);
    }
    received.sort();
    EXPECT_EQ(received, names);
}

TEST(ProjectServer, ReportsEachRequest) {
    TempFolder project;
    project.write(QStringLiteral("res/a b.png"), "x");
    // Built directly instead of through Server because the logger has to be set before listen().
    studio::ProjectServer server(project.path());
    std::mutex mutex;
    std::vector<studio::ProjectServer::Request> requests;
    // The logger may be called from a server thread, so the vector is guarded by the mutex.
    server.setRequestLogger([&](const studio::ProjectServer::Request &request) {
        const std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(request);
    });
    ASSERT_TRUE(server.listen(QStringLiteral("127.0.0.1"), 0));
    exchange(server.port(), "/res/a%20b.png");
    exchange(server.port(), "/missing");
    // The vector is examined only after stop(), when no further requests will be handled.
    server.stop();

    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].peer.startsWith(QStringLiteral("127.0.0.1:")))
        << requests[0].peer.toStdString();
    EXPECT_EQ(requests[0].method, QStringLiteral("GET"));
    // The logged path is decoded: "%20" in the target is a space here.
    EXPECT_EQ(requests[0].path, QStringLiteral("/res/a b.png"));
    EXPECT_EQ(requests[0].status, 200);
    EXPECT_EQ(requests[1].path, QStringLiteral("/missing"));
    EXPECT_EQ(requests[1].status, 404);
}

TEST(ProjectServer, ATakenPortIsRefused) {
    TempFolder project;
    Server first(project.path());
    studio::ProjectServer second(project.path());
    // The first server still holds the port, so the second must fail to listen on it.
    EXPECT_FALSE(second.listen(QStringLiteral("127.0.0.1"), first.port()));
}

// A player that keeps its connection open must not hold the server up for
// long, and once stopped nothing answers.
TEST(ProjectServer, StopsSoonAndStopsServing) {
    TempFolder project;
    project.write(QStringLiteral("index.ui"), "x");
    studio::ProjectServer server(project.path());
    ASSERT_TRUE(server.listen(QStringLiteral("127.0.0.1"), 0));
    QTcpSocket idle;
    idle.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(idle.waitForConnected(2000));
    // With no Connection: close, this connection stays open after its answer and sits idle while
    // stop() runs.
    idle.write("GET /index.ui HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_TRUE(idle.waitForReadyRead(2000));

    QElapsedTimer clock;
    clock.start();
    server.stop();
    EXPECT_LT(clock.elapsed(), 4000);
    // Status 0 means the connection was refused or nothing came back.
    EXPECT_EQ(exchange(server.port(), "/index.ui").status, 0);
}

// Answers off a connection that stays open, each as long as its
// Content-Length says; fewer when the server stops answering.
std::vector<Reply> readReplies(QTcpSocket &socket, size_t count) {
    // Connection kept open, so each answer's end is found by its Content-Length rather than by the
    // server closing.
    const QByteArray lengthField = "\r\nContent-Length: ";
    std::vector<Reply> replies;
    QByteArray received;
    while (replies.size() < count) {
        const qsizetype headEnd = received.indexOf("\r\n\r\n");
        if (headEnd >= 0) {
            Reply reply;
            // The head keeps its last "\r\n", so the search for "\r\nContent-Length: " and for the
            // line end after its value always succeeds. For "HTTP/1.1 200 OK\r\nContent-Length:
            // 5000\r\n", from points at "5000" and length is 5000.
            reply.head = received.left(headEnd + 2);
            const qsizetype at = reply.head.indexOf(lengthField);
            const qsizetype from = at + lengthField.size();
            const qsizetype length =
                at < 0 ? 0
                       : reply.head.mid(from, reply.head.indexOf("\r\n", from) - from).toLongLong();
            // Only once the whole body has arrived is the answer taken; otherwise more is read.
            if (received.size() >= headEnd + 4 + length) {
                reply.body = received.mid(headEnd + 4, length);
                reply.status =
                    reply.head.left(reply.head.indexOf("\r\n")).split(' ').value(1).toInt();
                // Consumed bytes are dropped, so the next answer's head starts at offset 0.
                received.remove(0, headEnd + 4 + length);
                replies.push_back(reply);
                continue;
            }
        }
        // Ends early when the server closes or stays quiet five seconds, so the caller sees fewer
        // answers.
        if (!socket.waitForReadyRead(5000))
            break;
        received += socket.readAll();
    }
    return replies;
}

// A player keeps its connection for request after request, and may send
// the next ones before the answers come: each is answered in turn, and the
// connection closes after the one that asks for it.
TEST(ProjectServer, OneConnectionCarriesRequestsInTurnAndBackToBack) {
    TempFolder project;
    const QByteArray page = scrambledBytes(5000, 11);
    // Larger than one piece, so it goes out in several.
    const QByteArray picture = scrambledBytes(700 * 1024, 12);
    project.write(QStringLiteral("index.ui"), page);
    project.write(QStringLiteral("res/lamp.png"), picture);
    Server server(project.path());

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(socket.waitForConnected(2000));
    const QByteArray getPage = "GET /index.ui HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    socket.write(getPage);
    const std::vector<Reply> first = readReplies(socket, 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].status, 200);
    EXPECT_TRUE(first[0].body == page);

    // Four requests go out in one write, before any answer. The first is the large picture, the
    // third a missing file, and only the last asks to close.
    socket.write("GET /res/lamp.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" + getPage +
                 "GET /missing.ui HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" +
                 "GET /index.ui HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    const std::vector<Reply> next = readReplies(socket, 4);
    ASSERT_EQ(next.size(), 4u);
    EXPECT_TRUE(next[0].body == picture);
    EXPECT_TRUE(next[1].body == page);
    // A 404 in the middle must not end the connection: the fourth answer still follows.
    EXPECT_EQ(next[2].status, 404);
    EXPECT_TRUE(next[3].body == page);
    // After answering the request that asked for it, the server closes.
    EXPECT_TRUE(socket.state() == QAbstractSocket::UnconnectedState ||
                socket.waitForDisconnected(5000));
}

struct BadRequestCase {
    const char *name;
    QByteArray request;
};

void PrintTo(const BadRequestCase &c, std::ostream *out) {
    *out << c.name;
}

class BadRequests : public testing::TestWithParam<BadRequestCase> {};

// Refused or cut off, never answered with the file, and the next player is
// served as usual.
TEST_P(BadRequests, AreRefusedAndServingGoesOn) {
    TempFolder project;
    const QByteArray contents = scrambledBytes(5000, 3);
    project.write(QStringLiteral("index.ui"), contents);
    Server server(project.path());

    const Reply refused = exchangeRaw(server.port(), GetParam().request);
    // Either cut off with no full head (status 0) or refused with a 4xx or 5xx status.
    EXPECT_TRUE(refused.status == 0 || refused.status >= 400) << refused.head.constData();
    EXPECT_FALSE(refused.body.contains(contents));

    // A fresh connection afterwards must be served normally, so the bad request left the server
    // working.
    const Reply reply = exchange(server.port(), "/index.ui");
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.body == contents);
}

const QByteArray kHundredKilobytes(100 * 1024, 'a');
const QByteArray kUsualHeaders = "Host: 127.0.0.1\r\nConnection: close\r\n";

// The cases are an oversized request line with and without a query, one huge header, 2500 ordinary
// header lines adding up to about as much, a megabyte that never ends its request line, a request
// line without a version, and bytes that are not HTTP at all.
INSTANTIATE_TEST_SUITE_P(
    ProjectServer, BadRequests,
    testing::Values(
        BadRequestCase{"overlong path",
                       "GET /" + kHundredKilobytes + " HTTP/1.1\r\n" + kUsualHeaders + "\r\n"},
        BadRequestCase{"overlong query after a file", "GET /index.ui?v=" + kHundredKilobytes +
                                                          " HTTP/1.1\r\n" + kUsualHeaders + "\r\n"},
        BadRequestCase{"overlong header", "GET /index.ui HTTP/1.1\r\n" + kUsualHeaders +
                                              "X-Filler: " + kHundredKilobytes + "\r\n\r\n"},
        BadRequestCase{
            "a hundred kilobytes of headers",
            "GET /index.ui HTTP/1.1\r\n" + kUsualHeaders +
                QByteArray("X-Filler: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n").repeated(2500) + "\r\n"},
        BadRequestCase{"a megabyte with no line end", "GET /" + QByteArray(1024 * 1024, 'a')},
        BadRequestCase{"no protocol version", "GET /index.ui\r\n\r\n"},
        BadRequestCase{"the start of a secure handshake",
                       QByteArray("\x16\x03\x01\x00\xa5\x01\x00\x00\xa1\x03\x03\0\r\n\r\n", 16)}));

// Two thousand clients: one in ten connects and sends nothing, one in ten
// half a request, and the rest leave at once. While the first still hold
// their connections a player is answered, and the server stops soon. (The
// held ones take two descriptors each in this process, so that the test
// stays within the usual limit of 1024 open files.)
TEST(ProjectServer, ThousandsOfConnectionsNeitherStarveItNorHoldUpStop) {
    TempFolder project;
    const QByteArray contents = scrambledBytes(5000, 5);
    project.write(QStringLiteral("index.ui"), contents);
    studio::ProjectServer server(project.path());
    ASSERT_TRUE(server.listen(QStringLiteral("127.0.0.1"), 0));

    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < 2000; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server.port());
        ASSERT_TRUE(socket->waitForConnected(5000))
            << "connection " << i << ": " << socket->errorString().toStdString();
        // By i % 10: 0 connects and sends nothing, 1 sends part of a request, 2 to 4 abort with a
        // reset, and 5 to 9 close normally. That keeps 400 of the 2000 open.
        switch (i % 10) {
        case 0:
            held.push_back(std::move(socket));
            break;
        case 1:
            socket->write("GET /index.ui HTTP/1.1\r\nHost: 127.0.");
            // Waits until the partial request has left this socket, so the server has something
            // unfinished to wait on.
            ASSERT_TRUE(socket->waitForBytesWritten(5000));
            held.push_back(std::move(socket));
            break;
        case 2:
        case 3:
        case 4:
            socket->abort();
            break;
        default:
            socket->disconnectFromHost();
            break;
        }
    }

    // Asked while the 400 held connections are still open.
    const Reply reply = exchange(server.port(), "/index.ui");
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.body == contents);

    QElapsedTimer clock;
    clock.start();
    server.stop();
    EXPECT_LT(clock.elapsed(), 4000);
}

// Players that ask for a big file and then stop reading it: the others are
// served meanwhile, and stop() does not wait for the stalled ones. Ten of
// them, so that a small pool of workers all tied up would show.
TEST(ProjectServer, ClientsThatStopReadingHoldUpNeitherOthersNorStop) {
    TempFolder project;
    // 40 MiB of one byte value: far more than the socket buffers hold, so each stalled answer
    // stops part way.
    project.write(QStringLiteral("media/clip.mp4"), QByteArray(40 * 1024 * 1024, 'v'));
    const QByteArray contents = scrambledBytes(5000, 9);
    project.write(QStringLiteral("index.ui"), contents);
    studio::ProjectServer server(project.path());
    ASSERT_TRUE(server.listen(QStringLiteral("127.0.0.1"), 0));

    std::vector<std::unique_ptr<QTcpSocket>> stalled;
    for (int i = 0; i < 10; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        // Qt buffers at most 1024 bytes for this socket, then stops reading from the system, so
        // the server's writes back up and block.
        socket->setReadBufferSize(1024);
        socket->connectToHost(QHostAddress::LocalHost, server.port());
        ASSERT_TRUE(socket->waitForConnected(5000));
        socket->write("GET /media/clip.mp4 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        // The file is under way; from here on nothing more is read.
        ASSERT_TRUE(socket->waitForReadyRead(5000)) << "stalled client " << i;
        stalled.push_back(std::move(socket));
    }

    // Twenty requests, each on its own connection, while all ten large answers are stuck.
    for (int i = 0; i < 20; ++i) {
        const Reply reply = exchange(server.port(), "/index.ui");
        ASSERT_EQ(reply.status, 200) << "request " << i;
        EXPECT_TRUE(reply.body == contents);
    }

    QElapsedTimer clock;
    clock.start();
    server.stop();
    // stop() must not wait for the ten stalled answers to finish.
    EXPECT_LT(clock.elapsed(), 4000);
}

} // namespace
