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
    if (!designer.waitForFinished(20000))
        return {};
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

TEST(ProjectCheckFromTheCommandLine, WithoutAFolderItShowsHowToUseIt) {
    const CheckRun run = check({});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.output.contains(QStringLiteral("usage:")));
}

} // namespace
