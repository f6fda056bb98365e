/*
 * Runs ProjectDownload against a local HttpTestServer, each test building a fresh Download fixture
 * that spies on its five signals and downloads into the sdata folder of a scratch install. A run
 * fetches the index at the server root, then each listed file; downloadEnded carries the files
 * fetched, the entries listed and whether the project was replaced. The tests hold the download to
 * its rules: a complete run swaps in the listed files and the index and keeps unlisted ones, and
 * any failure or refusal leaves the old project byte for byte. Names and URLs may not lead out of
 * the folder or the server, and answers are cut off at the configured limits.
 */
#include "net/ProjectDownload.h"
#include "project/DownloadIndex.h"

#include "FileBytes.h"
#include "HttpTestServer.h"
#include "TempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds an index with the project's own writer, so the index stored after a complete run can be
// compared with it directly.
QByteArray indexOf(const QStringList &paths) {
    return project::downloadIndexText(paths);
}

// Writes the index by hand so each entry's url and filename can be set apart; both are
// HTML-escaped so quotes or ampersands stay inside their attributes.
QByteArray indexOfUrls(const QList<QPair<QString, QString>> &urlsAndNames) {
    QByteArray text = "<return>";
    for (const auto &entry : urlsAndNames)
        text += "<data url=\"" + entry.first.toHtmlEscaped().toUtf8() + "\" filename=\"" +
                entry.second.toHtmlEscaped().toUtf8() + "\"/>";
    return text + "</return>";
}

// One download into the project folder "sdata" of a scratch folder, with
// what it told.
struct Download {
    HttpTestServer server;
    TempFolder install;
    ProjectDownload download;
    // The spies are declared after download, so they are built after it and torn down before it;
    // unchanged spies on downloadFailed and failed on indexFailed.
    QSignalSpy failed{&download, &ProjectDownload::indexFailed};
    QSignalSpy found{&download, &ProjectDownload::itemsFound};
    QSignalSpy refused{&download, &ProjectDownload::fileRefused};
    QSignalSpy unchanged{&download, &ProjectDownload::downloadFailed};
    QSignalSpy ended{&download, &ProjectDownload::downloadEnded};

    // Only a path: the folder need not exist, and one test expects it never to be created.
    QString project() const { return install.path(QStringLiteral("sdata")); }
    QString stored(const QString &name) const { return project() + u'/' + name; }
    void writeOld(const QString &name, const QByteArray &contents) const {
        install.write(QStringLiteral("sdata/") + name, contents);
    }
    // Files fetched and entries listed, once it has ended.
    QPair<int, int> run(const QString &address) {
        // serverUrl adds a scheme to a bare host:port, so run accepts either that or a full URL.
        download.download(ProjectDownload::serverUrl(address), project());
        // On timeout the pair (-1, -1) makes any count comparison fail instead of reading an empty
        // spy.
        if (!ended.wait(10000))
            return {-1, -1};
        // downloadEnded's first two arguments are files fetched and entries listed; its third,
        // read by replaced, says whether the project was swapped.
        return {ended.at(0).at(0).toInt(), ended.at(0).at(1).toInt()};
    }
    bool replaced() const { return !ended.isEmpty() && ended.at(0).at(2).toBool(); }
    // Why the project was left as it was.
    QString failure() const {
        // Only the first downloadFailed text is read; an empty string means no failure was
        // reported.
        return unchanged.isEmpty() ? QString() : unchanged.at(0).at(0).toString();
    }
    // Nothing but the project folder is left beside it.
    QStringList leftBeside() const {
        // Hidden entries are listed too, so a dot-named leftover beside sdata would also show up.
        return QDir(install.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

TEST(ProjectDownload, TheServerUrlGetsItsSchemeOnlyWhenItHasNone) {
    EXPECT_EQ(ProjectDownload::serverUrl(QStringLiteral("10.0.0.5")),
              QStringLiteral("http://10.0.0.5"));
    EXPECT_EQ(ProjectDownload::serverUrl(QStringLiteral("HTTP://10.0.0.5:8080")),
              QStringLiteral("HTTP://10.0.0.5:8080"));
    EXPECT_EQ(ProjectDownload::serverUrl(QStringLiteral("http://h/")), QStringLiteral("http://h/"));
}

TEST(ProjectDownload, ACompleteDownloadReplacesListedFilesAndKeepsTheOthers) {
    Download d;
    // The second name holds non-ASCII characters and two folder levels, so the fetch must encode
    // the request path and create res/sub.
    const QStringList listed{"index.ui", QStringLiteral("res/sub/温度.png")};
    d.server.serve(QStringLiteral("/"), indexOf(listed));
    d.server.serve(QStringLiteral("/index.ui"), "<data/>");
    // The server answers only at the percent-encoded form of that path, so a raw request would not
    // find the file.
    d.server.serve(QStringLiteral("/res/sub/%E6%B8%A9%E5%BA%A6.png"), "png");
    d.writeOld(QStringLiteral("index.ui"), "old page");
    d.writeOld(QStringLiteral("kept.txt"), "old");
    d.writeOld(QStringLiteral("res/old.png"), "old png");
    // An empty folder in the old project must survive the replacement too.
    QDir().mkpath(d.stored(QStringLiteral("empty")));

    EXPECT_EQ(d.run(d.server.authority()), qMakePair(2, 2));
    EXPECT_EQ(d.found.at(0).at(0).toInt(), 2);
    // The expected tree: the index saved as DownloadIdx.xml, the listed files new, and kept.txt,
    // res/old.png and the empty folder as they were.
    TempFolder expected;
    expected.write(QStringLiteral("DownloadIdx.xml"), indexOf(listed));
    QDir().mkpath(expected.path(QStringLiteral("empty")));
    expected.write(QStringLiteral("index.ui"), "<data/>");
    expected.write(QStringLiteral("kept.txt"), "old");
    expected.write(QStringLiteral("res/old.png"), "old png");
    expected.write(QStringLiteral("res/sub/温度.png"), "png");
    EXPECT_EQ(folderSnapshot(d.project()), folderSnapshot(expected.path()))
        << "unlisted files stay";
    // Only sdata remains in the install folder, so nothing used during the download is left beside
    // the project.
    EXPECT_EQ(d.leftBeside(), QStringList{"sdata"});
    EXPECT_TRUE(d.replaced());
    EXPECT_TRUE(d.unchanged.isEmpty());
    EXPECT_TRUE(d.failed.isEmpty());
    EXPECT_TRUE(d.refused.isEmpty());
}

// Every way a download can end half way leaves the previous project as it
// was, byte for byte, and nothing beside it.
TEST(ProjectDownload, ADownloadThatFailsHalfWayLeavesThePreviousProjectAsItWas) {
    // fileBytes lowered to 4000, so the 5000-byte answer of the last case goes over it.
    ProjectDownload::Limits small;
    small.fileBytes = 4000;
    // Each case spoils only the last entry, z.ui, after index.ui and res/a.png have arrived, and
    // gives the tail the failure text must end with; for the too-large case only the part from the
    // closing parenthesis on is checked.
    const struct {
        const char *name;
        QByteArray lastAnswer;
        ProjectDownload::Limits limits;
        QString failure;
    } cases[] = {
        {"missing",
         "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
         {},
         QStringLiteral("Download incomplete: /z.ui did not arrive.")},
        {"cut in the middle",
         HttpTestServer::cutShort(QByteArray(5000, 'n'), 10000),
         {},
         QStringLiteral("Download incomplete: /z.ui did not arrive.")},
        {"too large", HttpTestServer::ok(QByteArray(5000, 'n')), small, QStringLiteral("): /z.ui")},
    };
    for (const auto &c : cases) {
        Download d;
        d.download.setLimits(c.limits);
        d.server.serve(QStringLiteral("/"), indexOf({"index.ui", "res/a.png", "z.ui"}));
        d.server.serve(QStringLiteral("/index.ui"), "new page");
        d.server.serve(QStringLiteral("/res/a.png"), "new a");
        d.server.answer(QStringLiteral("/z.ui"), c.lastAnswer);
        d.writeOld(QStringLiteral("index.ui"), "old page");
        d.writeOld(QStringLiteral("res/a.png"), "old a");
        d.writeOld(QStringLiteral("kept.txt"), "old");
        // The old project holds an older index naming two files; it must survive unchanged as
        // well.
        d.writeOld(QStringLiteral("DownloadIdx.xml"), indexOf({"index.ui", "res/a.png"}));
        const QStringList before = folderSnapshot(d.project());

        // All three entries still count as listed although the download fails on the third.
        EXPECT_EQ(d.run(d.server.url()).second, 3) << c.name;
        // The snapshot includes contents, so files fetched before z.ui failed must not have
        // overwritten their old versions.
        EXPECT_EQ(folderSnapshot(d.project()), before) << c.name;
        EXPECT_EQ(d.leftBeside(), QStringList{"sdata"}) << c.name;
        EXPECT_FALSE(d.replaced()) << c.name;
        EXPECT_TRUE(d.failure().endsWith(c.failure)) << c.name << ": " << d.failure().toStdString();
    }
}

TEST(ProjectDownload, NamesLeadingOutOfTheFolderAreRefusedAndEntriesWithoutNameStillCount) {
    Download d;
    TempFolder outside;
    // escape starts with /../ and then climbs from the project folder to evil.ui in a second
    // scratch folder, so writing it would land outside the project.
    const QString escape =
        QStringLiteral("/../") +
        QDir(d.project()).relativeFilePath(outside.path(QStringLiteral("evil.ui")));
    // Three entries: a.ui named normally, evil.ui with the escaping name, and b.ui with no
    // filename attribute at all.
    d.server.serve(QStringLiteral("/"),
                   "<return><data url='/a.ui' filename='/a.ui'/><data url='/evil.ui' filename='" +
                       escape.toUtf8() + "'/><data url='/b.ui'/></return>");
    d.server.serve(QStringLiteral("/a.ui"), "a");
    d.server.serve(QStringLiteral("/evil.ui"), "evil");

    // The entry without a name is still counted, giving 3 listed.
    EXPECT_EQ(d.run(d.server.url()).second, 3);
    EXPECT_FALSE(QFile::exists(outside.path(QStringLiteral("evil.ui"))));
    ASSERT_EQ(d.refused.size(), 1);
    EXPECT_TRUE(d.refused.at(0).at(0).toString().contains(escape));
    EXPECT_EQ(d.failure(), d.refused.at(0).at(0).toString());
    // The refused name is rejected before its URL is ever requested.
    EXPECT_FALSE(d.server.requests.contains(QStringLiteral("/evil.ui")));
    // One refusal fails the whole download, so not even a.ui is stored and sdata is never created.
    EXPECT_FALSE(QDir(d.project()).exists()) << "there was no project, and there is none";
}

// Whatever a server sends, the player takes it through buffers of a fixed
// size, counts what it received and hangs up as soon as the limit is
// passed: an endless answer, to the index or to a file, ends with little
// more than the limit sent.
TEST(ProjectDownload, AnEndlessAnswerIsCutOffAtItsLimit) {
    // 1 << 20 is 1048576 bytes, used for both the index and each file.
    constexpr qint64 Limit = 1 << 20;
    // What the sockets of both ends and the player's buffers may hold.
    constexpr qint64 Buffered = qint64(32) << 20;
    // The endless answer is tried first on the index itself, then on the one listed file.
    for (const char *path : {"/", "/endless.bin"}) {
        Download d;
        ProjectDownload::Limits limits;
        limits.indexBytes = Limit;
        limits.fileBytes = Limit;
        d.download.setLimits(limits);
        d.server.serve(QStringLiteral("/"), indexOf({"endless.bin"}));
        d.server.answerEndlessly(QString::fromLatin1(path));
        d.writeOld(QStringLiteral("index.ui"), "old");

        EXPECT_EQ(d.run(d.server.url()).first, 0) << path;
        // Bytes sent must stay under the limit plus 32 MiB of buffering, that is below 34603008.
        EXPECT_LT(d.server.endlessBytesSent, Limit + Buffered) << path;
        // Exactly one hang-up shows the player closed the connection itself instead of reading on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.server.endlessHangUps == 1; }, 5000)) << path;
        ASSERT_EQ(d.refused.size(), 1) << path;
        EXPECT_TRUE(d.refused.at(0).at(0).toString().startsWith(QLatin1String("Refused (larger")))
            << path;
        EXPECT_EQ(folderSnapshot(d.project()), QStringList{"index.ui: old"}) << path;
    }
}

TEST(ProjectDownload, EntriesAndRedirectsLeavingTheServerAreNeverFetched) {
    HttpTestServer other(QHostAddress(QStringLiteral("127.0.0.2")));
    ASSERT_TRUE(other.isListening());
    other.serve(QStringLiteral("/x.ui"), "other");
    const QString elsewhere = other.authority() + QStringLiteral("/x.ui");
    // Four index URLs (a user-info @ form, a scheme-relative // form, a full URL to the other
    // server and a bare x.ui without a leading slash) and two same-server paths that redirect to
    // the other host; every one must be refused.
    const struct {
        QString url;
        QByteArray answer;
    } cases[] = {
        {u'@' + elsewhere, {}},
        {QStringLiteral("//") + elsewhere, {}},
        {other.url(QStringLiteral("/x.ui")), {}},
        {QStringLiteral("x.ui"), {}},
        {QStringLiteral("/moved.ui"), HttpTestServer::redirect(other.url(QStringLiteral("/x.ui")))},
        {QStringLiteral("/moved.ui"), HttpTestServer::redirect(QStringLiteral("//") + elsewhere)},
    };
    for (const auto &c : cases) {
        Download d;
        // Every case lists a single entry stored as /x.ui, so the counts are always 0 fetched of 1
        // listed.
        d.server.serve(QStringLiteral("/"), indexOfUrls({{c.url, QStringLiteral("/x.ui")}}));
        d.server.serve(QStringLiteral("/x.ui"), "here");
        // /moved.ui gets the case's redirect; in the first four cases its answer is empty and no
        // index entry names it.
        d.server.answer(QStringLiteral("/moved.ui"), c.answer);
        d.writeOld(QStringLiteral("x.ui"), "old");

        const std::string url = c.url.toStdString();
        EXPECT_EQ(d.run(d.server.url()), qMakePair(0, 1)) << url;
        // The other server must not even receive a request, which is stricter than discarding its
        // answer.
        EXPECT_EQ(other.requests, QStringList()) << url;
        ASSERT_EQ(d.refused.size(), 1) << url;
        EXPECT_TRUE(d.failure().startsWith(QLatin1String("Refused ("))) << url;
        EXPECT_EQ(contentsOf(d.stored(QStringLiteral("x.ui"))), "old") << url;
        // other outlives the loop, so its request log is cleared between cases.
        other.requests.clear();
    }
}

TEST(ProjectDownload, RedirectsWithinTheServerAreFollowed) {
    Download d;
    d.server.serve(QStringLiteral("/"), indexOf({"a.ui", "b.ui"}));
    // One redirect gives a path, the other a full URL back to the same server; both are followed.
    d.server.answer(QStringLiteral("/a.ui"), HttpTestServer::redirect(QStringLiteral("/new/a.ui")));
    d.server.answer(QStringLiteral("/b.ui"),
                    HttpTestServer::redirect(d.server.url(QStringLiteral("/new/b.ui"))));
    d.server.serve(QStringLiteral("/new/a.ui"), "a");
    d.server.serve(QStringLiteral("/new/b.ui"), "b");

    EXPECT_EQ(d.run(d.server.url()), qMakePair(2, 2));
    EXPECT_TRUE(d.replaced());
    // Files are stored under the listed name, not under the redirect target's path.
    EXPECT_EQ(contentsOf(d.stored(QStringLiteral("a.ui"))), "a");
    EXPECT_EQ(contentsOf(d.stored(QStringLiteral("b.ui"))), "b");
}

TEST(ProjectDownload, AServerThatCannotGiveAnIndexEndsTheDownloadWithoutOne) {
    struct Case {
        const char *name;
        QByteArray rootAnswer;
        bool indexFetched;
    };
    // Failed answers should raise only indexFailed, while a body that arrives but holds no entries
    // should raise only itemsFound.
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
        // 300 ms lets the silent case time out quickly.
        limits.timeoutMs = 300;
        d.download.setLimits(limits);
        d.server.answer(QStringLiteral("/"), c.rootAnswer);
        d.writeOld(QStringLiteral("index.ui"), "old");
        EXPECT_EQ(d.run(d.server.url()), qMakePair(0, 0)) << c.name;
        EXPECT_EQ(d.failed.size(), c.indexFetched ? 0 : 1) << c.name;
        EXPECT_EQ(d.found.size(), c.indexFetched ? 1 : 0) << c.name;
        EXPECT_TRUE(d.unchanged.isEmpty()) << c.name << ": the index said so already";
        EXPECT_EQ(folderSnapshot(d.project()), QStringList{"index.ui: old"}) << c.name;
    }
    // The server is closed after its URL is taken, so nothing listens on that port and only
    // indexFailed follows.
    Download down;
    const QString closedPort = down.server.url();
    down.server.close();
    EXPECT_EQ(down.run(closedPort), qMakePair(0, 0));
    EXPECT_EQ(down.failed.size(), 1);
}

TEST(ProjectDownload, StoppingEndsARunningDownloadAtOnceAndKeepsTheProject) {
    Download d;
    d.server.serve(QStringLiteral("/"), indexOf({"a.ui", "slow.ui"}));
    d.server.serve(QStringLiteral("/a.ui"), "new a");
    d.server.answer(QStringLiteral("/slow.ui"), HttpTestServer::silence());
    d.writeOld(QStringLiteral("a.ui"), "old a");
    d.download.download(d.server.url(), d.project());
    // Stopping only after the server has received the silent request ensures the download is in
    // the middle of a file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.server.requests.contains("/slow.ui"); }, 5000));
    QElapsedTimer clock;
    clock.start();
    // stop must return within a second although the silent answer would never finish.
    d.download.stop();
    EXPECT_LT(clock.elapsed(), 1000);
    // a.ui may already have been fetched, yet its old version remains.
    EXPECT_EQ(folderSnapshot(d.project()), QStringList{"a.ui: old a"});
    EXPECT_EQ(d.leftBeside(), QStringList{"sdata"});
}

} // namespace
