#include "ProjectServer.h"
#include "TempFolder.h"
#include "project/DownloadIndex.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <mutex>

namespace {

struct Reply {
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// One request with exactly the given target, unlike a URL class which would
// tidy "..", and the whole answer as the server closes after it.
Reply exchange(quint16 port, const QByteArray &target, const QByteArray &method = "GET") {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(2000))
        return {};
    socket.write(method + ' ' + target +
                 " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray response;
    while (socket.waitForReadyRead(5000))
        response += socket.readAll();
    response += socket.readAll();
    const qsizetype headEnd = response.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return {};
    Reply reply;
    reply.head = response.left(headEnd);
    reply.body = response.mid(headEnd + 4);
    reply.status = reply.head.left(reply.head.indexOf("\r\n")).split(' ').value(1).toInt();
    return reply;
}

// Bytes that no off-by-one or reordering leaves unchanged, line ends and
// zeros included.
QByteArray contentsOf(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

struct Server {
    ProjectServer server;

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
    EXPECT_EQ(root.body, project::downloadIndexText(project::projectFiles(project.path())));

    project.write(QStringLiteral("page2.ui"), "x");
    const Reply again = exchange(server.port(), "/index.html");
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body,
              project::downloadIndexText({"index.ui", "page2.ui", QStringLiteral("res/a b.png")}));
    EXPECT_FALSE(QFile::exists(project.path(QStringLiteral("index.html"))));
}

struct FileCase {
    const char *name;
    const char *target;
};

void PrintTo(const FileCase &c, std::ostream *out) {
    *out << c.target;
}

class FilesByPath : public testing::TestWithParam<FileCase> {};

TEST_P(FilesByPath, ComeBackByteForByte) {
    TempFolder project;
    const QString name = QString::fromUtf8(GetParam().name);
    const QByteArray contents = contentsOf(5000, quint32(qHash(name)));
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
    const QString secret = root.write(QStringLiteral("secret.txt"), "secret");
    const QString project = root.path(QStringLiteral("project"));
    root.write(QStringLiteral("project/index.ui"), "x");
    root.write(QStringLiteral("project/res/lamp.png"), "x");
    ASSERT_TRUE(QFile::link(secret, project + QStringLiteral("/outside.txt")));
    ASSERT_TRUE(QFile::link(root.path(), project + QStringLiteral("/up")));
    ASSERT_TRUE(QFile::link(project + QStringLiteral("/res/lamp.png"),
                            project + QStringLiteral("/lamp.png")));
    Server server(project);

    const QByteArray target = QByteArray(GetParam().target).replace("{secret}", secret.toUtf8());
    const Reply reply = exchange(server.port(), target, GetParam().method);
    EXPECT_EQ(reply.status, GetParam().status) << target.constData();
    EXPECT_FALSE(reply.body.contains("secret"));
}

INSTANTIATE_TEST_SUITE_P(
    ProjectServer, RequestTargets,
    testing::Values(
        RequestCase{"GET", "/res/lamp.png", 200}, RequestCase{"HEAD", "/res/lamp.png", 200},
        RequestCase{"GET", "/lamp.png", 200}, RequestCase{"GET", "/res/lamp.png?v=2", 200},
        RequestCase{"GET", "/../secret.txt", 404}, RequestCase{"GET", "/%2e%2e/secret.txt", 404},
        RequestCase{"GET", "/res/%2E%2E/%2E%2E/secret.txt", 404},
        RequestCase{"GET", "/res%2f..%2f..%2fsecret.txt", 404},
        RequestCase{"GET", "/{secret}", 404}, RequestCase{"GET", "/%2F{secret}", 404},
        RequestCase{"GET", "/outside.txt", 404}, RequestCase{"GET", "/up/secret.txt", 404},
        RequestCase{"GET", "/res", 404}, RequestCase{"GET", "/res/", 404},
        RequestCase{"GET", "/missing.png", 404}, RequestCase{"GET", "/index.ui%00.png", 404},
        RequestCase{"POST", "/index.ui", 405}));

TEST(ProjectServer, SendsABigFileWhole) {
    TempFolder project;
    const QByteArray contents = contentsOf(20 * 1024 * 1024, 7);
    project.write(QStringLiteral("media/clip.mp4"), contents);
    Server server(project.path());
    const Reply reply = exchange(server.port(), "/media/clip.mp4");
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.head.contains("\r\nContent-Length: 20971520")) << reply.head.constData();
    EXPECT_TRUE(reply.body == contents) << "received " << reply.body.size() << " bytes";
}

QByteArray download(QNetworkAccessManager &network, const QString &url) {
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(url))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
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
        project.write(name, contentsOf(3000, quint32(qHash(name))));
    Server server(project.path());

    QNetworkAccessManager network;
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
    const project::DownloadIndex index = project::readDownloadIndex(download(network, address));
    ASSERT_TRUE(index.error.isEmpty()) << index.error.toStdString();
    QStringList received;
    for (const project::IndexEntry &entry : index.entries) {
        QFile file(project.path() + entry.filename);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << entry.filename.toStdString();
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
    ProjectServer server(project.path());
    std::mutex mutex;
    std::vector<ProjectServer::Request> requests;
    server.setRequestLogger([&](const ProjectServer::Request &request) {
        const std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(request);
    });
    ASSERT_TRUE(server.listen(QStringLiteral("127.0.0.1"), 0));
    exchange(server.port(), "/res/a%20b.png");
    exchange(server.port(), "/missing");
    server.stop();

    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].peer.startsWith(QStringLiteral("127.0.0.1:")))
        << requests[0].peer.toStdString();
    EXPECT_EQ(requests[0].method, QStringLiteral("GET"));
    EXPECT_EQ(requests[0].path, QStringLiteral("/res/a b.png"));
    EXPECT_EQ(requests[0].status, 200);
    EXPECT_EQ(requests[1].path, QStringLiteral("/missing"));
    EXPECT_EQ(requests[1].status, 404);
}

TEST(ProjectServer, ATakenPortIsRefused) {
    TempFolder project;
    Server first(project.path());
    ProjectServer second(project.path());
    EXPECT_FALSE(second.listen(QStringLiteral("127.0.0.1"), first.port()));
}

// A player that keeps its connection open must not hold the server up for
// long, and once stopped nothing answers.
TEST(ProjectServer, StopsSoonAndStopsServing) {
    TempFolder project;
    project.write(QStringLiteral("index.ui"), "x");
    ProjectServer server(project.path());
    ASSERT_TRUE(server.listen(QStringLiteral("127.0.0.1"), 0));
    QTcpSocket idle;
    idle.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(idle.waitForConnected(2000));
    idle.write("GET /index.ui HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_TRUE(idle.waitForReadyRead(2000));

    QElapsedTimer clock;
    clock.start();
    server.stop();
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(exchange(server.port(), "/index.ui").status, 0);
}

} // namespace
