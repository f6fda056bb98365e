/*
 * Tests the file work behind projects and pages: page names and their file names, proposals for
 * clone names and page tags, new projects made from the designer's data folder, cloning and
 * deleting pages, listing pages and reading device catalogues. NewProjects builds a temporary
 * designer folder with a default background, a default button picture and a source file for copy
 * lists, and it creates projects below its projects folder. ProjectFileLinks reuses that fixture
 * and replaces parts of a made project with filesystem links that lead outside; every writer must
 * refuse them. The catalogue tests read bar-separated rows straight from text or from a file that
 * sits beside their icons.
 */
#include "project/ProjectFiles.h"
#include "base/StudioPaths.h"
#include "project/Catalogue.h"

#include "FileBytes.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

using namespace studio::projects;

namespace {

struct NameCase {
    const char *name;
    bool valid;
    const char *fileName;
};

class PageNames : public ::testing::TestWithParam<NameCase> {};

// Only valid names are passed to pageFileName. In the cases below a plain name gains .ui, while
// x.uiy comes back unchanged.
TEST_P(PageNames, FollowTheRuleAndGetTheirSuffix) {
    const QString name = QString::fromUtf8(GetParam().name);
    EXPECT_EQ(IsValidPageName(name), GetParam().valid);
    if (GetParam().valid) {
        EXPECT_EQ(pageFileName(name), QString::fromUtf8(GetParam().fileName));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PageNames,
                         ::testing::Values(NameCase{"a/b", false, ""}, NameCase{"", false, ""},
                                           NameCase{"a:b", false, ""}, NameCase{"a\\b", false, ""},
                                           NameCase{"a*b", false, ""}, NameCase{"a?b", false, ""},
                                           NameCase{"a\"b", false, ""}, NameCase{"a<b", false, ""},
                                           NameCase{"a>b", false, ""}, NameCase{"a|b", false, ""},
                                           NameCase{"主页", true, "主页.ui"},
                                           NameCase{"my page", true, "my page.ui"},
                                           NameCase{"x.uiy", true, "x.uiy"},
                                           NameCase{"tab\there", true, "tab\there.ui"}));

// The base name ends at the last dot: a.ui.ui gives Clone_a.ui, and a name without a dot leaves
// nothing after Clone_.
TEST(PageNames, CloneProposalsTakeTheNameUpToItsLastSuffix) {
    EXPECT_EQ(cloneProposal(QStringLiteral("index.ui")), QStringLiteral("Clone_index"));
    EXPECT_EQ(cloneProposal(QStringLiteral("a.ui.ui")), QStringLiteral("Clone_a.ui"));
    EXPECT_EQ(cloneProposal(QStringLiteral("plain")), QStringLiteral("Clone_"));
}

struct TagCase {
    int pageCount;
    int pagesInList;
    int tag;
};

class PageTags : public ::testing::TestWithParam<TagCase> {};

// nextPageTag takes the page count by reference and writes the new tag back into it, which the
// second check confirms.
TEST_P(PageTags, RunOnAndStartAgainAbove999) {
    int pageCount = GetParam().pageCount;
    EXPECT_EQ(nextPageTag(pageCount, GetParam().pagesInList), GetParam().tag);
    EXPECT_EQ(pageCount, GetParam().tag);
}

// Up to a count of 999 the tag is the count plus one. From a count of 1000 with five pages listed,
// the expected tag drops to 7.
INSTANTIATE_TEST_SUITE_P(Cases, PageTags,
                         ::testing::Values(TagCase{0, 0, 1}, TagCase{998, 3, 999},
                                           TagCase{999, 5, 1000}, TagCase{1000, 5, 7}));

// A designer folder with the data a new project takes from.
class NewProjects : public ::testing::Test {
protected:
    // Both default pictures are real 8 by 8 images so they can be loaded. root keeps a trailing
    // separator because project() appends names straight onto it.
    NewProjects() : paths(designer.path()) {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QDir().mkpath(designer.path(QStringLiteral("data/images/background")));
        QDir().mkpath(designer.path(QStringLiteral("data/images/buttons")));
        picture.save(designer.path(QStringLiteral("data/images/background/undefinedBG.jpg")));
        picture.save(designer.path(QStringLiteral("data/images/buttons/undefined.png")));
        designer.write(QStringLiteral("data/demo/logo.png"), "logo");
        root = designer.path(QStringLiteral("projects")) + QDir::separator();
    }

    // The fixed tag and date let the written entry page be compared byte for byte.
    NewPage page(QSize size) const {
        NewPage page;
        page.size = size;
        page.tag = 3;
        page.date = QStringLiteral("2026-12-12 10:00:00");
        return page;
    }

    // Gives the folder of a named project with its trailing separator, ready for file names to be
    // appended.
    QString project(const QString &name) const { return root + name + QDir::separator(); }

    TempFolder designer;
    studio::StudioPaths paths;
    QString root;
    QString error;
};

// A background file named by the page size, BG_1280x720.jpg, is preferred, so project a gets it
// instead of undefinedBG.jpg. 800 by 600 has no such file, so b falls back. Both projects get the
// default button picture and a media folder.
TEST_F(NewProjects, TakeTheBackgroundOfTheirSizeOrTheUndefinedOne) {
    QFile::copy(designer.path(QStringLiteral("data/images/background/undefinedBG.jpg")),
                designer.path(QStringLiteral("data/images/background/BG_1280x720.jpg")));
    ASSERT_TRUE(CreateProjectFiles(paths, root, QStringLiteral("a"), page({1280, 720}), &error))
        << qPrintable(error);
    ASSERT_TRUE(CreateProjectFiles(paths, root, QStringLiteral("b"), page({800, 600}), &error))
        << qPrintable(error);
    EXPECT_TRUE(QFileInfo::exists(project("a") + "res/BG_1280x720.jpg"));
    EXPECT_TRUE(QFileInfo::exists(project("a") + "res/undefined.png"));
    EXPECT_FALSE(QFileInfo::exists(project("a") + "res/undefinedBG.jpg"));
    EXPECT_TRUE(QFileInfo::exists(project("b") + "res/undefinedBG.jpg"));
    EXPECT_TRUE(QFileInfo(project("b") + "media").isDir());
}

// Each line is source|target, with backslashes, relative to the designer folder and the project
// folder. The line without a bar is skipped, and the missing source does not fail creation. res
// ends with three files: the fallback background, the default button picture and logo.png.
TEST_F(NewProjects, RunTheCopyListAndSkipLinesWithoutABar) {
    designer.write(QStringLiteral("data/NewProjectFiles.idx"),
                   "data\\demo\\logo.png|res\\logo.png\r\n"
                   "data\\demo\\logo.png res\\plain.png\r\n"
                   "data\\missing.png|res\\missing.png\r\n");
    ASSERT_TRUE(CreateProjectFiles(paths, root, QStringLiteral("p"), page({1024, 768}), &error))
        << qPrintable(error);
    EXPECT_EQ(contentsOf(project("p") + "res/logo.png"), QByteArray("logo"));
    EXPECT_EQ(QDir(project("p") + "res").entryList(QDir::Files).size(), 3);
}

// From projects/p, ..\..\x.png would land in the designer folder. Creation fails with an error,
// and that file is never made.
TEST_F(NewProjects, RefuseACopyListDestinationOutsideTheProject) {
    designer.write(QStringLiteral("data/NewProjectFiles.idx"),
                   "data\\demo\\logo.png|..\\..\\x.png\r\n");
    EXPECT_FALSE(CreateProjectFiles(paths, root, QStringLiteral("p"), page({1024, 768}), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(designer.path(QStringLiteral("x.png"))));
}

// The setting attributes keep a fixed order. User data sits between BuildSDK and Host in the order
// given, not sorted. The name with a space is dropped, and quotes in values are written as &quot;.
// The chosen tag and date close the line.
TEST_F(NewProjects, WriteTheEntryPageWithItsSettingsInOrder) {
    NewPage settings = page({1280, 720});
    settings.userData = {{QStringLiteral("Zeta"), QStringLiteral("1")},
                         {QStringLiteral("alpha"), QStringLiteral("a \"b\"")},
                         {QStringLiteral("bad name"), QStringLiteral("x")}};
    ASSERT_TRUE(CreateProjectFiles(paths, root, QStringLiteral("p"), settings, &error))
        << qPrintable(error);
    EXPECT_EQ(
        contentsOf(project("p") + "index.ui"),
        QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                   "<data copyright=\"Varnex Studio page\" Company=\"Varnex Technology "
                   "Co.,Ltd\" Version=\"2.2\">\n"
                   "  <setting BG.Alpha=\"100\" count=\"1\" Width=\"1280\" Height=\"720\" "
                   "Stretch=\"True\" BuildSDK=\"V6.5.1.Q1\" Zeta=\"1\" alpha=\"a &quot;b&quot;\" "
                   "Host=\"192.168.20.1\" src=\"\" tag=\"3\" date=\"2026-12-12 10:00:00\"/>\n"
                   "</data>\n"));
}

// Creating over an existing project still succeeds and leaves the user's index.ui untouched.
TEST_F(NewProjects, KeepAnExistingFolderAndItsEntryPage) {
    ASSERT_TRUE(CreateProjectFiles(paths, root, QStringLiteral("p"), page({1280, 720}), &error));
    const QString index = project("p") + "index.ui";
    QFile::remove(index);
    designer.write(QStringLiteral("projects/p/index.ui"), "mine");
    ASSERT_TRUE(CreateProjectFiles(paths, root, QStringLiteral("p"), page({1280, 720}), &error));
    EXPECT_EQ(contentsOf(index), QByteArray("mine"));
}

// A clone is an exact copy. Cloning onto an existing page fails, and the error names that page.
TEST_F(NewProjects, ClonePagesByteForByteButNeverOverAnother) {
    ASSERT_TRUE(CreateProjectFiles(paths, root, QStringLiteral("p"), page({1280, 720}), &error));
    const QString folder = project("p");
    EXPECT_TRUE(clonePage(folder, QStringLiteral("index.ui"), QStringLiteral("copy.ui"), &error));
    EXPECT_EQ(contentsOf(folder + "copy.ui"), contentsOf(folder + "index.ui"));
    EXPECT_FALSE(clonePage(folder, QStringLiteral("copy.ui"), QStringLiteral("index.ui"), &error));
    EXPECT_EQ(error, QStringLiteral("index.ui file exists"));
}

// Deleting moves the page to a .bak file beside it. A second delete of the same name replaces that
// backup, so only the latest one survives.
TEST_F(NewProjects, KeepOneBackupOfADeletedPage) {
    const QString folder = project("p");
    QDir().mkpath(folder);
    designer.write(QStringLiteral("projects/p/a.ui"), "first");
    ASSERT_TRUE(deletePage(folder, QStringLiteral("a.ui"), &error)) << qPrintable(error);
    designer.write(QStringLiteral("projects/p/a.ui"), "second");
    ASSERT_TRUE(deletePage(folder, QStringLiteral("a.ui"), &error)) << qPrintable(error);
    EXPECT_FALSE(QFileInfo::exists(folder + "a.ui"));
    EXPECT_EQ(contentsOf(folder + "a.bak"), QByteArray("second"));
}

// What the designer writes into a project, each aimed at a place that a
// link leads out of the project: its res folder, or a page name.
struct LinkedTargetCase {
    // Names the test instance through the name generator below, so it must stay a valid gtest
    // name.
    const char *label;
    // Below the project folder: the file that would have been written.
    const char *target;
    // Each writer gets the project folder and a template folder, and it must return false for the
    // links set up in the test.
    bool (*write)(const studio::StudioPaths &paths, const QString &project,
                  const QString &templateFolder, QString *error);
};

class ProjectFileLinks : public NewProjects,
                         public ::testing::WithParamInterface<LinkedTargetCase> {};

// res becomes a link to an outside folder, and fresh.ui becomes a link to a file there that does
// not exist yet. Every writer must fail, leave the outside folder empty and start its error with
// the native path of its target followed by ' was not written'.
TEST_P(ProjectFileLinks, AreNotWrittenThroughAndTheCallerIsTold) {
    ASSERT_TRUE(CreateProjectFiles(paths, root, QStringLiteral("p"), page({800, 600}), &error));
    const QString folder = project("p");
    TempFolder outside;
    ASSERT_TRUE(QDir(folder + "res").removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), folder + "res"));
    ASSERT_TRUE(QFile::link(outside.path(QStringLiteral("fresh.ui")), folder + "fresh.ui"));
    TempFolder templateFolder;
    templateFolder.write(QStringLiteral("res/t.png"), "t");

    // Cleared so that the prefix check sees only what this writer reported.
    error.clear();
    EXPECT_FALSE(GetParam().write(paths, folder, templateFolder.path(), &error));
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(folder + GetParam().target) +
                                 QStringLiteral(" was not written")))
        << qPrintable(error);
}

// The targets cover both kinds of link. The default background, the cloned page and the template
// copy reach outside through the linked res folder, and the new page goes through the linked
// fresh.ui itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectFileLinks,
    ::testing::Values(
        LinkedTargetCase{"DefaultBackground", "res/undefinedBG.jpg",
                         [](const studio::StudioPaths &paths, const QString &project,
                            const QString &, QString *error) {
                             return copyDefaultBackground(paths, {800, 600}, project, error);
                         }},
        LinkedTargetCase{"NewPage", "fresh.ui",
                         [](const studio::StudioPaths &, const QString &project, const QString &,
                            QString *error) {
                             return CreatePageFile(project, QStringLiteral("fresh.ui"), NewPage(),
                                                   error);
                         }},
        LinkedTargetCase{"ClonedPage", "res/copy.ui",
                         [](const studio::StudioPaths &, const QString &project, const QString &,
                            QString *error) {
                             return clonePage(project, QStringLiteral("index.ui"),
                                              QStringLiteral("res/copy.ui"), error);
                         }},
        LinkedTargetCase{"TemplateFiles", "res/t.png",
                         [](const studio::StudioPaths &, const QString &project,
                            const QString &templateFolder,
                            QString *error) { return copyTree(templateFolder, project, error); }}),
    [](const ::testing::TestParamInfo<LinkedTargetCase> &info) {
        return std::string(info.param.label);
    });

TEST(PageList, ListsWritablePagesWithTheEntryPageFirst) {
    TempFolder project;
    for (const char *name : {"b.ui", "index.ui", "a.ui", "locked.ui", "notes.txt"})
        project.write(QString::fromLatin1(name), "<data/>");
    QDir().mkpath(project.path(QStringLiteral("folder.ui")));
    QFile(project.path(QStringLiteral("locked.ui"))).setPermissions(QFile::ReadOwner);
    const QStringList pages = pageFiles(project.path() + QDir::separator());
    EXPECT_EQ(pages, (QStringList{"index.ui", "a.ui", "b.ui"}));
}

// Rows are split at bars into four fields, and the fourth keeps any further bars. A row with three
// fields and the blank line are dropped. Both CRLF and LF end a row.
TEST(Catalogues, SplitRowsIntoFourFieldsAndSkipShortOnes) {
    const QList<CatalogueRow> rows = parseCatalogue("a.png|Tablet|1280x720|landscape\r\n"
                                                    "short|line|only\r\n"
                                                    "\r\n"
                                                    "b.png|Wall|1920x1080|with | bars | inside\n");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].icon, QStringLiteral("a.png"));
    EXPECT_EQ(rows[0].third, QStringLiteral("1280x720"));
    EXPECT_EQ(rows[0].fourth, QStringLiteral("landscape"));
    EXPECT_EQ(rows[1].fourth, QStringLiteral("with | bars | inside"));
}

// A row is kept only when its icon exists in the given folder, so the missing.png row and the row
// with an empty icon go. A catalogue file that does not exist reads as an empty list.
TEST(Catalogues, LeaveOutRowsWhoseIconIsMissing) {
    TempFolder folder;
    folder.write(QStringLiteral("a.png"), "icon");
    const QString file = folder.write(QStringLiteral("devices.db"),
                                      "a.png|A|1x1|x\r\nmissing.png|B|1x1|x\r\n|C|1x1|x\r\n");
    const QList<CatalogueRow> rows = readCatalogue(file, folder.path() + QDir::separator());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].caption, QStringLiteral("A"));
    EXPECT_TRUE(readCatalogue(folder.path(QStringLiteral("none.db")), folder.path()).isEmpty());
}

// Only the text before and after the first x is taken; a value with no x fails.
TEST(Catalogues, SplitAResolutionAtItsFirstX) {
    QString width;
    QString height;
    EXPECT_TRUE(splitResolution(QStringLiteral("1280x720"), &width, &height));
    EXPECT_EQ(width, QStringLiteral("1280"));
    EXPECT_EQ(height, QStringLiteral("720"));
    EXPECT_FALSE(splitResolution(QStringLiteral("wide"), &width, &height));
}

} // namespace
