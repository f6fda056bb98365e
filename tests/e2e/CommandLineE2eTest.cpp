/*
 * Runs the installed player with no display in its environment. Help must still print the usage
 * and exit with code 0. Starting with a project must end normally with code 1 and a message on
 * standard error rather than crash.
 */
#include "InstalledPlayer.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerCommandLine, HelpPrintsTheUsageEvenWithoutADisplay) {
    InstalledPlayer player;
    player.unsetEnvironment(QStringLiteral("QT_QPA_PLATFORM"));
    player.unsetEnvironment(QStringLiteral("DISPLAY"));
    for (const QString &option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        QProcess &process = player.start({option});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_TRUE(process.readAllStandardOutput().startsWith("usage: panelo"));
    }
}

TEST(PlayerCommandLine, WithoutADisplayItSaysSoInsteadOfAborting) {
    InstalledPlayer player;
    player.writeProjectFile(QStringLiteral("index.ui"), "<data><setting/></data>");
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        player.unsetEnvironment(QString::fromLatin1(name));
    QProcess &process = player.start();
    ASSERT_TRUE(process.waitForFinished(30000));
    // NormalExit rules out a crash or abort, so code 1 comes from the player itself.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("DISPLAY is not set"));
}

} // namespace
