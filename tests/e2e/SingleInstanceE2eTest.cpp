/*
 * Starts the installed player twice on the same project. It checks that the second start prints
 * the already-running message on standard error and that the first keeps running. The first
 * instance must hold its lock before the second starts, or both could start normally.
 */
#include "Fixture.h"
#include "InstalledPlayer.h"

#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace {

const QByteArray EntryPage = fixture(QStringLiteral("single-instance/index.ui"));

TEST(PlayerProgram, ASecondStartSaysSoAndLeavesTheFirstRunning) {
    InstalledPlayer player;
    player.writeProjectFile(QStringLiteral("index.ui"), EntryPage);
    QProcess &first = player.start();
    ASSERT_TRUE(player.waitForLock(10000)) << "the first player never took its lock";

    QProcess &second = player.start();
    QByteArray said;
    QDeadlineTimer deadline(10000);
    // Standard error is read in 200 ms slices until a whole line has arrived or 10 seconds pass,
    // since the message may arrive in pieces.
    while (!said.contains('\n') && !deadline.hasExpired()) {
        second.waitForReadyRead(200);
        said += second.readAllStandardError();
    }
    EXPECT_TRUE(QString::fromUtf8(said).contains(QString::fromUtf8(
        "已经有一个Panelo被打开，请关闭后重试,如果找不到在后台运行的程序，请尝试重启电脑！")))
        << said.constData();
    EXPECT_EQ(first.state(), QProcess::Running);
}

} // namespace
