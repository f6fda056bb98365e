/*
 * Runs the installed player against a substitute controller with a chat relay between them. It
 * checks that a task from the page reaches the controller and that the reply changes the screen.
 * The player's config selects mode 2 and gives an account and device ID matching the relay's
 * --account and --gateway arguments. The relay is told the controller's port, 8800. A screenshot
 * taken within 6000 ms must have the red of res/red.png at its centre, and both logs are read
 * after the processes stop.
 */
#include "Fixture.h"
#include "InstalledPlayer.h"
#include "SubstituteController.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The page asks the controller every second; the lamp shows only when a
// report says so. The player has no direct link: everything goes through
// the relay and its gateway.
TEST(PlayerThroughRelay, ATaskReachesTheControllerAndTheReportComesBackOnScreen) {
    InstalledPlayer player;
    QImage red(20, 20, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // The returned path is where the red picture is then saved.
    red.save(player.writeProjectFile(QStringLiteral("res/red.png"), QByteArray()));
    const QString page = player.writeProjectFile(QStringLiteral("index.ui"),
                                                 fixture(QStringLiteral("round-trip/index.ui")));
    const QString scenario = player.writeProjectFile(
        QStringLiteral("test.scenario"), "on ping_me.tsk send @RTD_BEGIN\\nLamp||100\n");
    QFile config(player.folder() + QStringLiteral("/AppConfig.dat"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("[control]\nmode=2\n[im]\nusername=panel\npassword=secret\nDeviceID=gateway1\n"
                 "Server=127.0.0.1\n");
    config.close();

    SubstituteController controller;
    ASSERT_TRUE(controller.start(scenario)) << "the controller did not start";
    QProcess relay;
    relay.start(QStringLiteral(CHAT_RELAY_BINARY),
                {QStringLiteral("--listen"), QStringLiteral("127.0.0.1"),
                 QStringLiteral("--account"), QStringLiteral("panel:secret"),
                 QStringLiteral("--gateway"), QStringLiteral("gateway1:gw"),
                 QStringLiteral("--controller"), QStringLiteral("127.0.0.1:8800")});
    // The test goes on only once the relay has started and printed something, and otherwise fails
    // showing its stderr.
    ASSERT_TRUE(relay.waitForStarted(5000) && relay.waitForReadyRead(5000))
        << relay.readAllStandardError().constData();

    const QColor centre = centreOfScreenshot(player, page, 6000);
    // The relay is stopped before its output is read, so the log holds everything it printed.
    relay.terminate();
    relay.waitForFinished(5000);
    const QByteArray relayLog = relay.readAllStandardOutput();
    const QByteArray controllerLog = controller.stopAndReadLog();
    EXPECT_TRUE(controllerLog.contains("ping_me.tsk")) << controllerLog.constData();
    EXPECT_TRUE(relayLog.contains("panel")) << relayLog.constData();
    EXPECT_EQ(centre, QColor(Qt::red)) << centre.name().toStdString();
}

} // namespace
