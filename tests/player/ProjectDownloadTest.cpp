#include "net/ProjectDownload.h"
#include "project/DownloadIndex.h"

#include "HttpTestServer.h"
#include "TempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QByteArray indexOf(const QStringList &paths) {
    return project::downloadIndexText(paths);
}

QByteArray contentsOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// One download into a scratch storage folder, with what it told.
struct Download {
    HttpTestServer server;
    TempFolder storage;
    ProjectDownload download;
    QSignalSpy failed{&download, &ProjectDownload::indexFailed};
    QSignalSpy found{&download, &ProjectDownload::itemsFound};
    QSignalSpy refused{&download, &ProjectDownload::fileRefused};
    QSignalSpy ended{&download, &ProjectDownload::downloadEnded};

    QString stored(const QString &name) const { return storage.path(name); }
    // Files fetched and entries listed, once it has ended.
    QPair<int, int> run(const QString &address) {
        download.download(ProjectDownload::serverUrl(address), storage.path());
        if (!ended.wait(10000))
            return {-1, -1};
        return {ended.at(0).at(0).toInt(), ended.at(0).at(1).toInt()};
    }
};

TEST(ProjectDownload, TheServerUrlGetsItsSchemeOnlyWhenItHasNone) {
    EXPECT_EQ(ProjectDownload::serverUrl(QStringLiteral("10.0.0.5")),
              QStringLiteral("http://10.0.0.5"));
    EXPECT_EQ(ProjectDownload::serverUrl(QStringLiteral("HTTP://10.0.0.5:8080")),
              QStringLiteral("HTTP://10.0.0.5:8080"));
    EXPECT_EQ(ProjectDownload::serverUrl(QStringLiteral("http://h/")), QStringLiteral("http://h/"));
}

TEST(ProjectDownload, ListedFilesArriveInTheirFoldersAndAMissingOneIsSkipped) {
    Download d;
    d.server.serve(QStringLiteral("/"), indexOf({"index.ui", "res/sub/温度.png", "missing.ui"}));
    d.server.serve(QStringLiteral("/index.ui"), "<data/>");
    d.server.serve(QStringLiteral("/res/sub/%E6%B8%A9%E5%BA%A6.png"), "png");
    d.storage.write(QStringLiteral("kept.txt"), "old");

    EXPECT_EQ(d.run(d.server.url().mid(7)), qMakePair(2, 3));
    EXPECT_EQ(d.found.at(0).at(0).toInt(), 3);
    EXPECT_EQ(contentsOf(d.stored(QStringLiteral("index.ui"))), "<data/>");
    EXPECT_EQ(contentsOf(d.stored(QStringLiteral("res/sub/温度.png"))), "png");
    EXPECT_EQ(contentsOf(d.stored(QStringLiteral("kept.txt"))), "old") << "unlisted files stay";
    EXPECT_EQ(contentsOf(ProjectDownload::localIndexFile(d.storage.path())),
              indexOf({"index.ui", "res/sub/温度.png", "missing.ui"}));
    EXPECT_TRUE(d.failed.isEmpty());
}

TEST(ProjectDownload, NamesLeadingOutOfTheFolderAreRefusedAndEntriesWithoutNameStillCount) {
    Download d;
    TempFolder outside;
    const QString escape =
        QStringLiteral("/../") +
        QDir(d.storage.path()).relativeFilePath(outside.path(QStringLiteral("evil.ui")));
    d.server.serve(QStringLiteral("/"),
                   "<return><data url='/a.ui' filename='/a.ui'/><data url='/evil.ui' filename='" +
                       escape.toUtf8() + "'/><data url='/b.ui'/></return>");
    d.server.serve(QStringLiteral("/a.ui"), "a");
    d.server.serve(QStringLiteral("/evil.ui"), "evil");

    EXPECT_EQ(d.run(d.server.url()), qMakePair(1, 3));
    EXPECT_FALSE(QFile::exists(outside.path(QStringLiteral("evil.ui"))));
    ASSERT_EQ(d.refused.size(), 1);
    EXPECT_TRUE(d.refused.at(0).at(0).toString().contains(escape));
    EXPECT_FALSE(d.server.requests.contains(QStringLiteral("/evil.ui")));
}

TEST(ProjectDownload, AFileCutShortOrTooLargeLeavesTheOldFileWhole) {
    Download d;
    ProjectDownload::Limits limits;
    limits.fileBytes = 10000;
    d.download.setLimits(limits);
    d.server.serve(QStringLiteral("/"), indexOf({"cut.ui", "big.png", "announced.png"}));
    d.server.answer(QStringLiteral("/cut.ui"), HttpTestServer::cutShort("new but cu", 5000));
    d.server.serve(QStringLiteral("/big.png"), QByteArray(10001, 'x'));
    d.server.answer(QStringLiteral("/announced.png"), HttpTestServer::cutShort("", 1 << 30));
    for (const char *name : {"cut.ui", "big.png", "announced.png"})
        d.storage.write(QString::fromLatin1(name), "old");

    EXPECT_EQ(d.run(d.server.url()), qMakePair(0, 3));
    for (const char *name : {"cut.ui", "big.png", "announced.png"})
        EXPECT_EQ(contentsOf(d.stored(QString::fromLatin1(name))), "old") << name;
    EXPECT_EQ(QDir(d.storage.path()).entryList(QDir::Files | QDir::Hidden).size(), 4)
        << "no temporary files left";
    EXPECT_EQ(d.refused.size(), 2) << "the two files over the limit are named";
}

TEST(ProjectDownload, AServerThatCannotGiveAnIndexEndsTheDownloadWithoutOne) {
    struct Case {
        const char *name;
        QByteArray rootAnswer;
        bool indexFetched;
    };
    const Case cases[] = {
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
         false},
        {"redirect loop", HttpTestServer::redirect(QStringLiteral("/")), false},
        {"no answer", HttpTestServer::silence(), false},
        {"not xml", HttpTestServer::ok("<html><body>Hello"), true},
        {"empty", HttpTestServer::ok(""), true},
    };
    for (const Case &c : cases) {
        Download d;
        ProjectDownload::Limits limits;
        limits.timeoutMs = 300;
        d.download.setLimits(limits);
        d.server.answer(QStringLiteral("/"), c.rootAnswer);
        EXPECT_EQ(d.run(d.server.url()), qMakePair(0, 0)) << c.name;
        EXPECT_EQ(d.failed.size(), c.indexFetched ? 0 : 1) << c.name;
        EXPECT_EQ(d.found.size(), c.indexFetched ? 1 : 0) << c.name;
    }
    Download down;
    const QString closedPort = down.server.url();
    down.server.close();
    EXPECT_EQ(down.run(closedPort), qMakePair(0, 0));
    EXPECT_EQ(down.failed.size(), 1);
}

TEST(ProjectDownload, StoppingEndsARunningDownloadAtOnce) {
    Download d;
    d.server.serve(QStringLiteral("/"), indexOf({"slow.ui"}));
    d.server.answer(QStringLiteral("/slow.ui"), HttpTestServer::silence());
    d.download.download(d.server.url(), d.storage.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.server.requests.contains("/slow.ui"); }, 5000));
    QElapsedTimer clock;
    clock.start();
    d.download.stop();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(QFile::exists(d.stored(QStringLiteral("slow.ui"))));
}

} // namespace
