#include "Fixture.h"
#include "InstalledPlayer.h"
#include "SubstituteController.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// On load, a script of the page waits, shows a red lamp and asks the
// controller over a connection of its own.
const QByteArray ScriptedPage = fixture(QStringLiteral("page-script/index.ui"));

TEST(PlayerScripts, APageScriptChangesAnObjectAndTalksToTheController) {
    InstalledPlayer player;
    QImage red(20, 20, QImage::Format_ARGB32);
    red.fill(Qt::red);
    red.save(player.writeProjectFile(QStringLiteral("res/red.png"), QByteArray()));
    const QString page = player.writeProjectFile(QStringLiteral("index.ui"), ScriptedPage);

    SubstituteController controller;
    ASSERT_TRUE(controller.start()) << "the controller did not start";
    const QColor centre = centreOfScreenshot(player, page, 2500);
    const QByteArray log = controller.stopAndReadLog();
    EXPECT_TRUE(log.contains("from_script.tsk?n=1")) << log.constData();
    // The page fills the screen; its lamp sits in the middle.
    EXPECT_EQ(centre, QColor(Qt::red)) << centre.name().toStdString();
}

TEST(PlayerScripts, LuaRunsFromAPageAReportLineAndABatchOfTheController) {
    InstalledPlayer player;
    QImage red(20, 20, QImage::Format_ARGB32);
    red.fill(Qt::red);
    red.save(player.writeProjectFile(QStringLiteral("res/red.png"), QByteArray()));
    player.writeProjectFile(QStringLiteral("sys.sla"), fixture(QStringLiteral("lua-e2e/sys.sla")));
    const QString page = player.writeProjectFile(QStringLiteral("index.ui"),
                                                 fixture(QStringLiteral("lua-e2e/index.ui")));

    SubstituteController controller;
    ASSERT_TRUE(controller.start(QStringLiteral(TEST_FIXTURES_DIR "/lua-e2e/controller.scenario")))
        << "the controller did not start";
    const QImage shot = screenshotOf(player, page, 3000);
    const QByteArray log = controller.stopAndReadLog();
    EXPECT_TRUE(log.contains("recv") && log.contains("lua_line.tsk")) << log.constData();
    EXPECT_TRUE(log.contains("lua_batch.tsk")) << log.constData();
    ASSERT_FALSE(shot.isNull());
    // The page fills the screen: its three lamps side by side.
    for (int lamp = 0; lamp < 3; ++lamp) {
        const QColor colour = shot.pixelColor(shot.width() * (2 * lamp + 1) / 6, shot.height() / 2);
        EXPECT_EQ(colour, QColor(Qt::red))
            << "lamp " << lamp + 1 << ": " << colour.name().toStdString();
    }
}

} // namespace
