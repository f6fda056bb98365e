/*
 * Drives the installed player's --render mode, which draws one page into a PNG file and exits. The
 * tests check that it renders beside an already running player, at the requested size, and without
 * leaving a settings file. They also check that missing or malformed pages fail with a status-line
 * message and write no output file. The render helper waits up to 30 seconds and returns the exit
 * code with only standard error.
 */
#include "Fixture.h"
#include "InstalledPlayer.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

const QByteArray ColouredPage = fixture(QStringLiteral("render/coloured.ui"));

struct Outcome {
    int exitCode;
    QString errors;
};

Outcome render(InstalledPlayer &player, const QStringList &arguments) {
    QProcess &process = player.start(arguments);
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

TEST(PlayerRender, DrawsAPageBesideARunningPlayerAndLeavesNoTrace) {
    InstalledPlayer player;
    player.writeProjectFile(QStringLiteral("index.ui"), ColouredPage);
    // A first player that already holds the lock shows that --render is not stopped by the
    // single-instance check.
    player.start();
    ASSERT_TRUE(player.waitForLock(10000));

    const QString page = player.writeProjectFile(QStringLiteral("p.ui"), ColouredPage);
    const QString out = player.folder() + QStringLiteral("/p.png");
    const Outcome run = render(player, {QStringLiteral("--render"), page, QStringLiteral("--out"),
                                        out, QStringLiteral("--size"), QStringLiteral("800x400")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    const QImage picture(out);
    ASSERT_EQ(picture.size(), QSize(800, 400));
    // Point (400, 390) lies near the bottom edge of the 800x400 picture, so the page colour must
    // still cover it after scaling.
    EXPECT_EQ(picture.pixelColor(400, 390), QColor(Qt::blue)) << "the page colour, scaled up";
    // No AppConfig.dat appears in the player folder after the render run.
    EXPECT_FALSE(QFileInfo::exists(player.folder() + QStringLiteral("/AppConfig.dat")));
}

TEST(PlayerRender, MissingAndBrokenPagesFailWithTheStatusLineText) {
    InstalledPlayer player;
    const QString broken = player.writeProjectFile(QStringLiteral("broken.ui"), "<data><setting>");
    const QString out = player.folder() + QStringLiteral("/x.png");
    const struct {
        QString page;
        QString said;
    } cases[] = {
        {player.folder() + QStringLiteral("/sdata/none.ui"), QStringLiteral("UI File not found!")},
        {broken, QStringLiteral("broken.ui")},
    };
    for (const auto &c : cases) {
        const Outcome run =
            render(player, {QStringLiteral("--render"), c.page, QStringLiteral("--out"), out});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.errors.contains(c.said)) << run.errors.toStdString();
        // Both cases write to the same out path, so a file left by the first case would also fail
        // the second.
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

} // namespace
