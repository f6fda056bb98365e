/*
 * Tests the download index of a project, end to end. projectFiles lists the files below a project
 * folder, and downloadIndexText turns that list into index text. readDownloadIndex parses such
 * text back into entries plus an error string, and downloadTarget maps an entry's filename to a
 * path under a storage folder. The writer is checked against a stored fixture and then fed
 * straight to the reader, so both ends must agree. TempFolder gives each test its own scratch
 * folder.
 */
#include "project/DownloadIndex.h"

#include "Fixture.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace project;

// A project with nested folders, a blank, an ampersand, a Chinese name and
// a thumbnail cache.
void writeProject(const TempFolder &folder) {
    // Every file holds one byte; only the names and the nesting matter here.
    for (const char *name :
         {"index.ui", "page&2.ui", "res/a b.png", "res/Thumbs.db", "res/sub/温度.png"})
        folder.write(QString::fromUtf8(name), "x");
}

TEST(DownloadIndex, TheWriterListsEveryFileBreadthFirstExactlyAsPlayersReadIt) {
    TempFolder project;
    writeProject(project);
    const QStringList files = projectFiles(project.path());
    // Root files come first, then each subfolder's, so res/sub comes last. Within res, "Thumbs.db"
    // sorts before "a b.png", an order by character code with capitals first, and the thumbnail
    // cache is listed, not skipped.
    EXPECT_EQ(files, (QStringList{"index.ui", "page&2.ui", "res/Thumbs.db", "res/a b.png",
                                  QStringLiteral("res/sub/温度.png")}));
    EXPECT_EQ(downloadIndexText(files),
              fixture(QStringLiteral("download-index/expected-index.html")));
}

TEST(DownloadIndex, SymbolicLinksAreNotListed) {
    TempFolder project;
    TempFolder outside;
    outside.write(QStringLiteral("secret.txt"), "s");
    project.write(QStringLiteral("index.ui"), "x");
    // One link points at a folder outside and one at a file outside. Neither is listed, nor is
    // anything reached through the folder link.
    ASSERT_TRUE(QFile::link(outside.path(), project.path(QStringLiteral("linked"))));
    ASSERT_TRUE(QFile::link(outside.path(QStringLiteral("secret.txt")),
                            project.path(QStringLiteral("secret.txt"))));
    EXPECT_EQ(projectFiles(project.path()), QStringList{"index.ui"});
}

TEST(DownloadIndex, TheReaderCountsEveryChildAndKeepsTheirNames) {
    TempFolder project;
    writeProject(project);
    const DownloadIndex written =
        readDownloadIndex(downloadIndexText(projectFiles(project.path())));
    ASSERT_TRUE(written.error.isEmpty());
    ASSERT_EQ(written.entries.size(), 5);
    // On reading back, the filename gains a leading slash and the url percent-encodes the
    // ampersand as %26, so the two differ for page&2.ui.
    EXPECT_EQ(written.entries[1].filename, QStringLiteral("/page&2.ui"));
    EXPECT_EQ(written.entries[1].url, QStringLiteral("/page%262.ui"));

    const struct {
        const char *xml;
        int count;
        bool valid;
    } cases[] = {
        {"<return><data url='/a'/><data url='/b' filename='/b'/><x/></return>", 3, true},
        {"<return/>", 0, true},
        {"", 0, false},
        {"<html><body>Not Found</body>", 0, false},
    };
    for (const auto &c : cases) {
        const DownloadIndex index = readDownloadIndex(c.xml);
        EXPECT_EQ(index.entries.size(), c.count) << c.xml;
        EXPECT_EQ(index.error.isEmpty(), c.valid) << c.xml;
    }
    const DownloadIndex partial = readDownloadIndex(cases[0].xml);
    // Only the second child names a filename, and hasFilename records whether that attribute was
    // given.
    EXPECT_FALSE(partial.entries[0].hasFilename);
    EXPECT_TRUE(partial.entries[1].hasFilename);
}

// Leading slashes and backslashes are dropped, so absolute and network names land inside storage.
// Any "." or ".." segment, a drive letter with or without a slash, or a name with nothing left
// after its slashes gives an empty target.
TEST(DownloadIndex, FileNamesStayInsideTheStorageFolder) {
    const QString storage = QStringLiteral("/opt/panelo/sdata");
    const struct {
        const char *filename;
        const char *target;
    } cases[] = {
        {"/index.ui", "/opt/panelo/sdata/index.ui"},
        {"/res/sub/a.png", "/opt/panelo/sdata/res/sub/a.png"},
        {"\\res\\b.png", "/opt/panelo/sdata/res/b.png"},
        {"/etc/passwd", "/opt/panelo/sdata/etc/passwd"},
        {"/../x.ui", ""},
        {"/res/../../x.ui", ""},
        {"\\..\\x.ui", ""},
        {"/res/./a.png", ""},
        {"\\\\server\\share\\x.ui", "/opt/panelo/sdata/server/share/x.ui"},
        {"C:\\Windows\\x.dll", ""},
        {"C:x.dll", ""},
        {"/res/..", ""},
        {"/", ""},
        {"", ""},
    };
    // Expected targets are written with forward slashes and converted to the platform's separators
    // to match what downloadTarget returns.
    for (const auto &c : cases)
        EXPECT_EQ(downloadTarget(storage, QString::fromUtf8(c.filename)),
                  QDir::toNativeSeparators(QString::fromUtf8(c.target)))
            << c.filename;
}

} // namespace
