/*
 * Checks project::mayWriteInside and project::fileInside against a project folder whose symbolic
 * links lead out of it, back into it and to nothing. mayWriteInside says whether a path may be
 * written without leaving the project. fileInside gives the canonical file to read, or empty text
 * when the path is not a readable file inside. ProjectWithLinks builds the same tree for every
 * case: p holds page.ui, res/a.png and a folder named dir.ui. Beside p sit outside.txt and
 * elsewhere/b.png, and links in p point at each.
 */
#include "project/InsideFolder.h"

#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>

namespace {

// A project "p" beside a file and a folder of its own, with links that lead
// out of it, back into it, and nowhere.
class ProjectWithLinks {
public:
    // new.txt and gone are never created, so dangling.ui and nowhere lead to nothing; inner.ui and
    // pictures point back inside p.
    ProjectWithLinks() {
        m_base.write(QStringLiteral("p/page.ui"), "page");
        m_base.write(QStringLiteral("p/res/a.png"), "a");
        QDir().mkpath(path(QStringLiteral("dir.ui")));
        m_base.write(QStringLiteral("outside.txt"), "outside");
        m_base.write(QStringLiteral("elsewhere/b.png"), "b");
        link(m_base.path(QStringLiteral("outside.txt")), QStringLiteral("link.ui"));
        link(path(QStringLiteral("page.ui")), QStringLiteral("inner.ui"));
        link(m_base.path(QStringLiteral("new.txt")), QStringLiteral("dangling.ui"));
        link(m_base.path(QStringLiteral("elsewhere")), QStringLiteral("out"));
        link(path(QStringLiteral("res")), QStringLiteral("pictures"));
        link(m_base.path(QStringLiteral("gone")), QStringLiteral("nowhere"));
    }

    QString root() const { return m_base.path(QStringLiteral("p")); }
    QString path(const QString &relative) const { return root() + u'/' + relative; }

private:
    void link(const QString &target, const QString &name) const {
        // EXPECT rather than ASSERT lets construction go on and names each link that could not be
        // made.
        EXPECT_TRUE(QFile::link(target, path(name))) << name.toStdString();
    }

    TempFolder m_base;
};

struct PathCase {
    const char *label;
    // Below the project folder.
    const char *path;
    bool mayWrite;
    // Where it is read from, below the project folder; empty when it is not.
    const char *readFrom;
};

class InsideFolder : public testing::TestWithParam<PathCase> {};

TEST_P(InsideFolder, TellsWhatMayBeWrittenAndRead) {
    const ProjectWithLinks project;
    const QString path = project.path(QString::fromUtf8(GetParam().path));
    EXPECT_EQ(project::mayWriteInside(project.root(), path), GetParam().mayWrite);
    const QString readFrom = QString::fromUtf8(GetParam().readFrom);
    // Expected read targets are made canonical too, since fileInside returns the resolved path;
    // through pictures, a.png reads from res/a.png.
    EXPECT_EQ(project::fileInside(project.root(), path),
              readFrom.isEmpty() ? QString()
                                 : QFileInfo(project.path(readFrom)).canonicalFilePath());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, InsideFolder,
    testing::Values(PathCase{"AFile", "page.ui", true, "page.ui"},
                    PathCase{"ANewFile", "new.ui", true, ""},
                    PathCase{"ANewFileInNewFolders", "res/new/deeper/x.png", true, ""},
                    PathCase{"AFileThroughALinkedFolderInside", "pictures/a.png", true,
                             "res/a.png"},
                    PathCase{"ALinkToAFileOutside", "link.ui", false, ""},
                    PathCase{"ALinkToAFileInside", "inner.ui", false, "page.ui"},
                    PathCase{"ADanglingLink", "dangling.ui", false, ""},
                    PathCase{"AFileInALinkedFolderOutside", "out/b.png", false, ""},
                    PathCase{"ANewFileInALinkedFolderOutside", "out/new/c.png", false, ""},
                    PathCase{"ANewFileInADanglingLinkedFolder", "nowhere/c.png", false, ""},
                    PathCase{"AFileClimbingOut", "../outside.txt", false, ""},
                    PathCase{"AFileClimbingOutThroughALink", "out/../outside.txt", false, ""},
                    PathCase{"AFolder", "dir.ui", false, ""}),
    [](const testing::TestParamInfo<PathCase> &info) { return std::string(info.param.label); });

// With a missing root both answers are negative, even for a file that does exist.
TEST(InsideFolder, NothingIsInsideAFolderThatIsNotThere) {
    const ProjectWithLinks project;
    const QString missing = project.path(QStringLiteral("missing"));
    EXPECT_FALSE(project::mayWriteInside(missing, missing + QStringLiteral("/a.ui")));
    EXPECT_EQ(project::fileInside(missing, project.path(QStringLiteral("page.ui"))), QString());
}

} // namespace
