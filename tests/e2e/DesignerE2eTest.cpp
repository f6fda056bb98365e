/*
 * Drives the installed designer end to end on a virtual display. It reopens the configured page
 * and announces it over UDP to port 7799. It stores its state when quit with Ctrl+Q or terminated,
 * edits and undoes through xdotool mouse and keys, and serves a project that a player downloads
 * and renders. A second instance must refuse to run. Each test uses InstalledDesigner to prepare
 * the install folder and configuration before start(). Results are read back from saved pages, the
 * configuration file or the player's screenshot.
 */
#include "InstalledDesigner.h"
#include "InstalledPlayer.h"

#include "FileBytes.h"
#include "TempFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QThread>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST_F(InstalledDesigner, ReopensTheLastPageTellsThePlayerAndStoresItsStateOnCtrlQ) {
    ASSERT_TRUE(display.isRunning());
    // Where a player on this computer listens for its designer.
    QUdpSocket player;
    // Bound before the designer starts, so the notice sent when the page opens is not lost.
    ASSERT_TRUE(player.bind(QHostAddress::LocalHost, 7799));
    start();

    const QString caption = QStringLiteral("Panelo Studio>site>second.ui");
    ASSERT_TRUE(display.waitForWindow(caption, 20000));
    ASSERT_TRUE(player.waitForReadyRead(10000));
    const QNetworkDatagram notice = player.receiveDatagram();
    // Because root ends in a separator, e.g. /t/projects/site/, the expected message is
    // @LoadUI|/t/projects/site/|second.ui.
    EXPECT_EQ(QString::fromUtf8(notice.data()),
              QStringLiteral("@LoadUI|") + root + QStringLiteral("|second.ui"));

    // xdotool prints the window id with a newline; trimming leaves an id that windowfocus accepts.
    const QString window = display
                               .run(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"), QStringLiteral("--name"), caption})
                               .trimmed();
    ASSERT_FALSE(window.isEmpty());
    display.run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), window});
    display.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+q")});
    ASSERT_TRUE(designer.waitForFinished(15000));
    EXPECT_EQ(designer.exitStatus(), QProcess::NormalExit);

    const QSettings stored(install.path(QStringLiteral("data/StudioConfig.dat")),
                           QSettings::IniFormat);
    EXPECT_EQ(stored.value("url/LastPath").toString(), root);
    EXPECT_EQ(stored.value("url/LastFile").toString(), QStringLiteral("second.ui"));
    EXPECT_EQ(stored.value("position/w").toInt(), 1012);
    EXPECT_EQ(stored.value("designer/PageCount").toInt(), 3);
}

TEST_F(InstalledDesigner, MovesDeletesSavesAndUndoesThroughMouseAndKeys) {
    ASSERT_TRUE(display.isRunning());
    // A window large enough that both objects of the page are in view; the
    // page is larger still, so it shows from its top-left corner.
    install.write(QStringLiteral("data/StudioConfig.dat"),
                  "[url]\r\nLastPath=" + root.toUtf8() +
                      "\r\nLastFile=edit.ui\r\n[position]\r\nx=0\r\ny=0\r\nw=1400\r\nh=1000\r\n");
    start();
    const QString caption = QStringLiteral("Panelo Studio>site>edit.ui");
    ASSERT_TRUE(display.waitForWindow(caption, 20000));
    const QString page = root + QStringLiteral("edit.ui");
    // Every step is followed by 300 ms so the designer has handled it before the next; the tool's
    // output is ignored.
    const auto xdotool = [this](const QStringList &arguments) {
        display.run(QStringLiteral("xdotool"), arguments);
        QThread::msleep(300);
    };
    // Keys go to the window that has the keyboard: on a busy machine it may
    // not have it yet when the first click lands.
    xdotool({"search", "--sync", "--name", caption, "windowfocus", "--sync"});
    // The page's top-left lies under the menu bar and the page tabs.
    xdotool({"mousemove", "250", "350", "click", "1"});
    // The two steps move the first selected object; the save below expects Left at X 70.
    xdotool({"key", "shift+Right"});
    xdotool({"key", "shift+Right"});
    // This click selects the second object, which Delete then removes.
    xdotool({"mousemove", "750", "350", "click", "1"});
    xdotool({"key", "Delete"});
    xdotool({"key", "ctrl+s"});
    // Read after the 300 ms pause that follows ctrl+s.
    QByteArray saved = contentsOf(page);
    EXPECT_TRUE(saved.contains("Name=\"Left\" src=\"block.png\" X=\"70\"")) << saved.constData();
    EXPECT_FALSE(saved.contains("Name=\"Right\""));

    // Undo brings back the deleted object but keeps the earlier move, which the second save shows:
    // Right is present and X is still 70.
    xdotool({"key", "ctrl+z"});
    xdotool({"key", "ctrl+s"});
    saved = contentsOf(page);
    EXPECT_TRUE(saved.contains("Name=\"Right\"")) << saved.constData();
    EXPECT_TRUE(saved.contains("X=\"70\""));
}

TEST_F(InstalledDesigner, APlayerDownloadsTheProjectItServesAndShowsIt) {
    ASSERT_TRUE(display.isRunning());
    QTcpServer probe;
    // Binding a port below 1024 usually needs privileges, so the test is skipped rather than
    // failed. The probe is closed at once so the designer can take the port.
    if (!probe.listen(QHostAddress::LocalHost, 80))
        GTEST_SKIP() << "port 80 cannot be used here: " << probe.errorString().toStdString();
    probe.close();
    // The designer serves a project of one red page.
    std::filesystem::copy(TEST_FIXTURES_DIR "/download-e2e/project",
                          install.path(QStringLiteral("projects/red")).toStdString(),
                          std::filesystem::copy_options::recursive);
    const QString red = install.path(QStringLiteral("projects/red")) + QDir::separator();
    install.write(QStringLiteral("data/StudioConfig.dat"),
                  "[url]\r\nLastPath=" + red.toUtf8() + "\r\nLastFile=index.ui\r\n");
    start();
    ASSERT_TRUE(display.waitForWindow(QStringLiteral("Panelo Studio>red>index.ui"), 20000));

    // A player without a project asks for its designer and is answered.
    InstalledPlayer player;
    const QString shot = player.folder() + QStringLiteral("/shot.png");
    // The 8 s delay leaves room for the 1.5 s pause, focusing, the 4 s after Ctrl+T and the
    // download before the screenshot ends the player.
    QProcess &panel = player.start({QStringLiteral("--screenshot"), shot,
                                    QStringLiteral("--screenshot-delay"), QStringLiteral("8000")});
    QThread::msleep(1500);
    // "程序传送" (Ctrl+T) serves and searches; Enter is "立即传送".
    const QString window =
        display
            .run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                             QStringLiteral("Panelo Studio>red>index.ui")})
            .trimmed();
    display.run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), window});
    QThread::msleep(300);
    display.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+t")});
    // Gives the serving and search started by Ctrl+T time to find the player before Return starts
    // the transfer.
    QThread::msleep(4000);
    display.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(panel.waitForFinished(30000));
    EXPECT_EQ(contentsOf(player.folder() + QStringLiteral("/sdata/index.ui")),
              contentsOf(red + QStringLiteral("index.ui")));
    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull());
    // The page is red, so a red centre pixel shows that the downloaded page was actually
    // displayed.
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::red));
}

TEST_F(InstalledDesigner, EndedFromOutsideItStillStoresItsState) {
    ASSERT_TRUE(display.isRunning());
    start();
    ASSERT_TRUE(display.waitForWindow(QStringLiteral("Panelo Studio>site>second.ui"), 20000));
    // On Unix terminate sends SIGTERM, so this checks the state is stored on that signal as well
    // as on Ctrl+Q.
    designer.terminate();
    ASSERT_TRUE(designer.waitForFinished(15000));
    const QSettings stored(install.path(QStringLiteral("data/StudioConfig.dat")),
                           QSettings::IniFormat);
    EXPECT_EQ(stored.value("url/LastFile").toString(), QStringLiteral("second.ui"));
}

TEST_F(InstalledDesigner, ASecondDesignerSaysSoAndEnds) {
    ASSERT_TRUE(display.isRunning());
    start();
    ASSERT_TRUE(display.waitForWindow(QStringLiteral("Panelo Studio>site>second.ui"), 20000));
    QProcess second;
    // Shares the first instance's environment, so both see the same display and temporary folder.
    second.setProcessEnvironment(designer.processEnvironment());
    second.start(install.path(QStringLiteral("varnex_studio")), {});
    ASSERT_TRUE(display.waitForWindow(QStringLiteral("Panelo Studio"), 20000));
    const QString dialogs =
        display.run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    display.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    EXPECT_TRUE(second.waitForFinished(15000)) << qPrintable(dialogs);
    EXPECT_EQ(second.exitCode(), 1);
}

} // namespace
