/*
 * Runs the studio binary with --check on a project folder as a separate process and checks its
 * exit code and combined output. The demo project gives 0 and a ready message. Broken pages give
 * 1, one line per problem and a count. No folder gives 2 and usage text. The check helper removes
 * the display settings, so every run must work without a screen. It returns the default CheckRun,
 * exit code -1 with empty output, when the process has not finished within 20 seconds.
 */
#include "TempFolder.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct CheckRun {
    int exitCode = -1;
    QString output;
};

CheckRun check(const QStringList &arguments) {
    QProcess designer;
    // No screen is needed: installers run it from scripts.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    designer.setProcessEnvironment(environment);
    designer.start(QStringLiteral(VARNEX_STUDIO_BINARY),
                   QStringList{QStringLiteral("--check")} + arguments);
    // A hanging run yields exit code -1 and empty output, so every assertion below fails instead
    // of the suite waiting forever.
    if (!designer.waitForFinished(20000))
        return {};
    // Standard output and standard error are joined, so a message is found whichever stream the
    // checker writes it to.
    return {designer.exitCode(),
            QString::fromUtf8(designer.readAllStandardOutput() + designer.readAllStandardError())};
}

TEST(ProjectCheckFromTheCommandLine, TheDemoIsReady) {
    const CheckRun run = check({QStringLiteral(DEMO_PROJECT_DIR)});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("ready for the panels")));
}

TEST(ProjectCheckFromTheCommandLine, ListsTheProblemsAndFails) {
    TempFolder project;
    // The button names a picture absent from the folder and a page that does not exist, which
    // gives exactly the two problems counted below; the picture is reported under res with a
    // backslash separator.
    project.write(QStringLiteral("index.ui"),
                  "<data><setting src=\"\"/><Button Name=\"Lamp\" src=\"lamp.png\" "
                  "Task=\"rooms.ui\"/></data>");
    const CheckRun run = check({project.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains(
        QStringLiteral("index.ui › Lamp: the picture res\\lamp.png is missing")))
        << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(
        QStringLiteral("index.ui › Lamp: switches to the page rooms.ui, which does not exist")));
    EXPECT_TRUE(run.output.contains(QStringLiteral("2 problem(s)")));
}

TEST(ProjectCheckFromTheCommandLine, NamesTheObjectsWhoseCodeThePanelsCannotRun) {
    TempFolder project;
    project.write(QStringLiteral("index.ui"),
                  "<data><setting src=\"\"/>"
                  "<Button Name=\"LuaLamp\" Task=\"_ENG=2;&amp;#x0D;&amp;#x0A;a = 1"
                  "&amp;#x0D;&amp;#x0A;if a then&amp;#x0D;&amp;#x0A;b = 2\"/>"
                  "<Button Name=\"LineLamp\" Task=\"_ENG=1;&amp;#x0D;&amp;#x0A;Sleep(5)"
                  "&amp;#x0D;&amp;#x0A;Blink(&quot;x&quot;)\"/></data>");
    const CheckRun run = check({project.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        run.output.contains(QStringLiteral("index.ui › LuaLamp: Task code, line 3: 'end' expected "
                                           "(to close 'if' at line 2) near '<eof>'")))
        << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("index.ui › LineLamp: Task code, line 2: ")))
        << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("Blink")));
}

TEST(ProjectCheckFromTheCommandLine, WithoutAFolderItShowsHowToUseIt) {
    // Exit code 2 separates a wrong call from 1, which means a project with problems.
    const CheckRun run = check({});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.output.contains(QStringLiteral("usage:")));
}

} // namespace
