/*
 * Checks that checkProject finds what a page names but the project folder lacks: pictures under
 * res, media under media, pages it switches to, and errors in its script code. Project builds a
 * temporary folder with one file of each kind. problemsWith writes the page under test as
 * index.ui, runs the check over the whole folder and turns each problem into its printed line. The
 * second page in the folder is checked too, so it must stay sound. Each PageCase pairs the objects
 * of one page with the single line expected, or with none. Further tests cover a missing entry
 * page, an unreadable page, a missing folder and cutting a long list.
 */
#include "project/ProjectCheck.h"

#include "page/PageDocument.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace studio::projects;

namespace {

QByteArray page(const QByteArray &objects, const QByteArray &background = "bg.png") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n  <setting src=\"" + background +
           "\" Width=\"800\" Height=\"480\"/>\n" + objects + "</data>\n";
}

// A project with every kind of file a page names.
struct Project {
    TempFolder folder;
    // Pages write paths with backslashes, relative to res or media, so lamp.png sits at res/icons
    // to match icons\lamp.png. The second page's name has a space, and the page itself is a sound
    // empty page.
    Project() {
        folder.write(QStringLiteral("res/bg.png"), "png");
        folder.write(QStringLiteral("res/icons/lamp.png"), "png");
        folder.write(QStringLiteral("media/intro.mp4"), "mp4");
        folder.write(QStringLiteral("second page.ui"), page(""));
    }
    // Each call overwrites index.ui. The problems come back as toString lines in the order
    // checkProject gives them.
    QStringList problemsWith(const QByteArray &indexPage) const {
        folder.write(QStringLiteral("index.ui"), indexPage);
        QStringList lines;
        for (const ProjectProblem &problem : checkProject(folder.path()))
            lines.append(problem.toString());
        return lines;
    }
};

struct PageCase {
    const char *objects;
    // Empty when the page is sound.
    const char *problem;
};

// Lets gtest name a failing case by its XML instead of printing the raw bytes of the struct.
void PrintTo(const PageCase &c, std::ostream *out) {
    *out << c.objects;
}

class PageChecks : public testing::TestWithParam<PageCase> {};

// An empty expected line stands for a sound page and is compared as an empty list.
TEST_P(PageChecks, FindWhatThePageNamesAndIsNotThere) {
    const QStringList problems = Project().problemsWith(page(GetParam().objects));
    const QString expected = QString::fromUtf8(GetParam().problem);
    EXPECT_EQ(problems, expected.isEmpty() ? QStringList() : QStringList{expected});
}

INSTANTIATE_TEST_SUITE_P(
    ProjectCheck, PageChecks,
    testing::Values(
        PageCase{R"(<Button Name="Lamp" src="icons\lamp.png" Task="second page.ui"/>)", ""},
        PageCase{R"(<Button Name="Lamp" src="icons\gone.png"/>)",
                 R"(index.ui › Lamp: the picture res\icons\gone.png is missing)"},
        PageCase{R"(<Button src="icons\lamp.png"><BG src="back.png"/></Button>)",
                 R"(index.ui › Button #1: the picture res\back.png is missing)"},
        PageCase{R"(<Player Name="Film" url="intro.mp4"/>)", ""},
        PageCase{R"(<Player Name="Film" url="http://camera/live"/>)", ""},
        PageCase{R"(<Player Name="Film" url="outro.mp4"/>)",
                 R"(index.ui › Film: the media file media\outro.mp4 is missing)"},
        PageCase{R"(<Label Name="Go" Task="third.ui"/>)",
                 "index.ui › Go: switches to the page third.ui, which does not exist"},
        PageCase{R"(<richRect Name="Go" isMutiTask="true" NextUI="third.ui"/>)",
                 "index.ui › Go: switches to the page third.ui, which does not exist"},
        PageCase{R"(<Button src="icons\lamp.png" onDown="main.ui"/>)",
                 "index.ui › Button #1: switches to the page main.ui, which does not exist"},
        PageCase{R"x(<Button src="icons\lamp.png" Task="_ENG=1;GotoPage(&quot;x.ui&quot;)"/>)x",
                 ""},
        PageCase{R"(<Button Name="A" src="icons\lamp.png" isMutiTask="true" )"
                 R"(LocTask="_ENG=2;&amp;#x0D;&amp;#x0A;a = 1&amp;#x0D;&amp;#x0A;b = = 2"/>)",
                 "index.ui › A: LocTask code, line 2: unexpected symbol near '='"},
        PageCase{R"(<Button Name="B" src="icons\lamp.png" )"
                 R"x(Task="_ENG=1;&amp;#x0D;&amp;#x0A;Sleep(5)&amp;#x0D;&amp;#x0A;Blink(1)"/>)x",
                 "index.ui › B: Task code, line 2: 播放器没有函数 Blink，这一句不会执行"},
        PageCase{
            R"x(<Event Name="onLoad" Task="_ENG=1;&amp;#x0D;&amp;#x0A;ShowMessage(&quot;hi)"/>)x",
            "index.ui › onLoad: Task code, line 1: 字符串到代码末尾还没有结束：缺少 \""},
        PageCase{
            R"(<richSwitch Name="S" Task="on.tsk" onDown="_ENG=1;&amp;#x0D;&amp;#x0A;Close"/>)",
            ""},
        PageCase{R"(<Button src="icons\lamp.png" Task="[Val].ui"/>)", ""},
        PageCase{R"(<Button src="icons\lamp.png" Task="light.tsk?on=1"/>)", ""}));

// A missing background is charged to the page settings rather than to an object.
TEST(ProjectCheck, TheBackgroundIsThePageSettings) {
    EXPECT_EQ(Project().problemsWith(page("", "gone.jpg")),
              QStringList{R"(index.ui › page settings: the picture res\gone.jpg is missing)"});
}

TEST(ProjectCheck, AProjectWithoutItsEntryPageOrWithAnUnreadablePageIsNotReady) {
    TempFolder folder;
    folder.write(QStringLiteral("broken.ui"), "<data><setting");
    const QList<ProjectProblem> problems = checkProject(folder.path());
    ASSERT_EQ(problems.size(), 2);
    EXPECT_EQ(problems[0].toString(),
              QStringLiteral("index.ui: the entry page is missing: the panels start on it"));
    EXPECT_EQ(problems[1].page, QStringLiteral("broken.ui"));
    EXPECT_TRUE(problems[1].text.contains(QStringLiteral("broken.ui")))
        << problems[1].text.toStdString();
}

// Checking a folder that does not exist stops at that one problem instead of listing every page.
TEST(ProjectCheck, AMissingFolderIsOneProblem) {
    TempFolder folder;
    const QList<ProjectProblem> problems = checkProject(folder.path(QStringLiteral("gone")));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].text.contains(QStringLiteral("does not exist")));
}

// Five equal problems cut to two leave three, told as '... and 3 more'; a list of exactly the
// limit gets no tail. The empty middle field keeps toString to 'page: text'.
TEST(ProjectCheck, ALongListIsCutWithTheNumberLeftOut) {
    const QList<ProjectProblem> problems(
        5, ProjectProblem{QStringLiteral("a.ui"), QString(), QStringLiteral("wrong")});
    EXPECT_EQ(problemList(problems, 2), QStringLiteral("a.ui: wrong\na.ui: wrong\n... and 3 more"));
    EXPECT_EQ(problemList(problems.mid(0, 2), 2), QStringLiteral("a.ui: wrong\na.ui: wrong"));
}

} // namespace
