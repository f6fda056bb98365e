/*
 * Drives the player's main window, Tmainform, end to end from a scratch install folder. It covers
 * startup and full-screen state, the settings panel opened by keys or by a missing project, and
 * saving and applying settings to the configuration file. It also covers page loading, the
 * controller link, and script workers that must end with the window. The Player helper builds each
 * form with a config text, an entry page and a local UDP socket that receives the form's designer
 * requests, and drives the page timer by hand. FormShowPosition is checked alone.
 */
#include "app/Tmainform.h"
#include "protocol/WireTexts.h"
#include "runtime/AppConfig.h"
#include "net/ChatMessages.h"
#include "runtime/Messages.h"
#include "runtime/PageSurface.h"
#include "runtime/StatusLine.h"

#include "Fixture.h"
#include "TempFolder.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace {

// Read once when the test binary starts and shared by every Player as its default entry page.
const QByteArray EntryPage = fixture(QStringLiteral("mainform/index.ui"));

// A player installed in a scratch folder, its requests for designers going
// to a socket of the test on this machine.
struct Player {
    TempFolder install;
    QUdpSocket designer;
    std::unique_ptr<Tmainform> form;

    // Configuration and entry page are written before the form is built, so the form sees them
    // when it starts. An empty configText writes no AppConfig.dat, and withProject false leaves
    // sdata without an entry page.
    explicit Player(const QByteArray &configText = QByteArray(), bool withProject = true,
                    const QString &pageArgument = QString(),
                    const QByteArray &entryPage = EntryPage) {
        if (!configText.isEmpty())
            install.write(QStringLiteral("AppConfig.dat"), configText);
        if (withProject)
            install.write(QStringLiteral("sdata/index.ui"), entryPage);
        // Port 0 lets the system pick a free port, which is passed to the form as designerPort so
        // its requests reach this socket.
        designer.bind(QHostAddress::LocalHost, 0);
        PlayerOptions options;
        options.executableDir = install.path();
        options.pageArgument = pageArgument;
        options.designerAddress = QHostAddress::LocalHost;
        options.commandPort = 0;
        options.designerPort = designer.localPort();
        // The page clock (and with it the controller link) is driven by hand.
        options.userTimerInterval = 24 * 3600 * 1000;
        form = std::make_unique<Tmainform>(options);
        form->start();
    }

    QString configPath() const { return install.path(QStringLiteral("AppConfig.dat")); }
    // Returns the next datagram sent to the designer socket, waiting up to two seconds, or an
    // empty array if none arrives; the buffer is sized to the pending datagram so it is read
    // whole.
    QByteArray designerRequest() {
        if (!designer.hasPendingDatagrams() && !designer.waitForReadyRead(2000))
            return QByteArray();
        QByteArray datagram(int(designer.pendingDatagramSize()), '\0');
        designer.readDatagram(datagram.data(), datagram.size());
        return datagram;
    }
};

// The form is expected to start full screen even with fullscreen=0 in the configuration. It
// carries the default title, which the application display name must not already contain, and the
// settings panel stays hidden.
TEST(Mainform, StartsFullScreenWhateverTheConfigurationSays) {
    Player player("[position]\nfullscreen=0\n");
    EXPECT_TRUE(player.form->isFixtheScreen());
    EXPECT_EQ(player.form->windowTitle(), QString::fromUtf8(messages::DefaultTitle));
    EXPECT_FALSE(QGuiApplication::applicationDisplayName().contains(player.form->windowTitle()))
        << "Qt adds the application's name to the title: the caption must not show twice";
    EXPECT_EQ(player.form->TargetHost(), QStringLiteral("127.0.0.9"));
    EXPECT_FALSE(player.form->LayoutConfig()->isVisible());
}

// Without sdata/index.ui the settings panel opens on the download page with the no-project notice,
// the status line stays hidden, and a find-designer request reaches the designer socket.
TEST(Mainform, AMissingEntryPageOpensTheSettingsAndAsksForDesigners) {
    Player player(QByteArray(), false);
    SettingsPanel *panel = player.form->LayoutConfig();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isNoProjectNoticeVisible());
    EXPECT_EQ(panel->currentPage(), SettingsPanel::DownloadPage);
    EXPECT_TRUE(panel->isStartDownloadEnabled());
    EXPECT_FALSE(player.form->statusLine()->isVisible());
    EXPECT_EQ(player.designerRequest(), QByteArray(protocol::FindDesignerRequest));
}

// A page argument outside the install folder makes that page's folder, with a trailing slash, the
// project root. The form loads that page and switches to the simulator title.
TEST(Mainform, APageArgumentMakesItsFolderTheProjectAndNamesTheSimulator) {
    TempFolder project;
    const QString page = project.write(QStringLiteral("pages/p1.ui"), EntryPage);
    Player player(QByteArray(), false, page);
    EXPECT_EQ(player.form->UIStoredRootPath(), project.path(QStringLiteral("pages/")));
    EXPECT_EQ(player.form->windowTitle(), QString::fromUtf8(messages::SimulatorTitle));
    EXPECT_EQ(player.form->pages().CurrentUIPage(), page);
}

// F1 opens the settings panel and dims the work area to half opacity; Alt closes it. F11 leaves
// full screen, and Escape hides the form, which writes fullscreen=0 and a saved x position to
// AppConfig.dat.
TEST(Mainform, KeysOpenTheSettingsAndEscapeSavesTheWindowState) {
    Player player;
    Tmainform &form = *player.form;
    // Keys are sent as releases, so the form is expected to act on key release.
    QTest::keyRelease(&form, Qt::Key_F1);
    EXPECT_TRUE(form.LayoutConfig()->isVisible());
    EXPECT_FALSE(form.LayoutConfig()->isNoProjectNoticeVisible());
    EXPECT_DOUBLE_EQ(form.surface()->MainWorkArea()->opacity(), 0.5);

    QTest::keyRelease(&form, Qt::Key_Alt);
    EXPECT_FALSE(form.LayoutConfig()->isVisible());

    QTest::keyRelease(&form, Qt::Key_F11);
    EXPECT_FALSE(form.isFixtheScreen());
    QTest::keyRelease(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());

    QSettings saved(player.configPath(), QSettings::IniFormat);
    EXPECT_EQ(saved.value(QStringLiteral("position/fullscreen")).toString(), QStringLiteral("0"));
    EXPECT_TRUE(saved.contains(QStringLiteral("position/x")));
}

// Uses a page that the opened settings panel partly covers. While the panel is open, neither
// clicks beside it nor timer ticks may emit SendTCP, and closing the panel restores both.
TEST(Mainform, NothingBehindTheSettingsPanelSendsATask) {
    Player player(QByteArray(), true, QString(),
                  fixture(QStringLiteral("settings-panel-covers-page/index.ui")));
    Tmainform &form = *player.form;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QSignalSpy sent(&form.runtime().dispatcher(), &ActionDispatcher::SendTCP);
    QWidget *viewport = form.surface()->viewport();
    // Beside the panel, which opens in the middle.
    const QPoint corner(20, viewport->height() - 20);
    // One use of the page is a click near the lower-left corner plus three timer ticks; it returns
    // how many SendTCP signals the spy has seen since it was last cleared.
    const auto useThePage = [&] {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, corner);
        for (int tick = 0; tick < 3; ++tick)
            form.UserTimerTimer();
        return sent.count();
    };
    // At least two sends are expected while the page is live, one from the button and one from the
    // timer.
    ASSERT_GE(useThePage(), 2) << "the button and the timer act while the page is live";

    sent.clear();
    QTest::keyRelease(&form, Qt::Key_F1);
    // With the panel open, the page object RichRect1 is hidden.
    EXPECT_FALSE(form.pages().pool().find(QStringLiteral("RichRect1"))->isVisible());
    EXPECT_EQ(useThePage(), 0);

    QTest::keyRelease(&form, Qt::Key_Alt);
    EXPECT_GE(useThePage(), 2) << "closing the panel brings the page back";
}

// With mode=2 in the configuration, a task action before any chat login puts the please-log-in
// message on the status line.
TEST(Mainform, ATaskForTheRelayBeforeALoginAsksForOne) {
    Player player("[control]\nmode=2\n");
    Tmainform &form = *player.form;
    form.runtime().dispatcher().DoButtonAction(QStringLiteral("lamp.tsk"), QStringLiteral("1"));
    EXPECT_EQ(form.statusLine()->text(), QString::fromUtf8(messages::ChatPleaseLogIn));
}

// A message shown with ShowInfoBox stays on the status line when the link reports a connection
// note afterwards.
TEST(Mainform, ARoutineLinkNoteDoesNotHideAMessage) {
    Player player;
    Tmainform &form = *player.form;
    form.ShowInfoBox(QStringLiteral("picture error"), 0, 0, 3);
    emit form.link().statusText(QStringLiteral("Connecting to 127.0.0.9"), 2);
    EXPECT_EQ(form.statusLine()->text(), QStringLiteral("picture error"));
}

// HOME is pointed at a scratch folder holding Documents/NotAllow.ui, because the form is expected
// to load that page from there when a report carries _ForbALL. HOME is restored only after the
// inner block has destroyed the player.
TEST(Mainform, TheForbiddingReportShowsTheNotAllowedPageOnce) {
    TempFolder home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    home.write(QStringLiteral("Documents/NotAllow.ui"), EntryPage);
    {
        Player player;
        Tmainform &form = *player.form;
        QSignalSpy loaded(&form.pages(), &PageLoader::pageLoaded);
        form.link().reports().UpdateUIFromSrv(
            QStringLiteral("@RTD_BEGIN\r\nNotice|stop|100\r\n_ForbALL|1|100\r\n"));
        // Waiting 400 ms gives any repeated load time to happen; exactly one pageLoaded is
        // expected.
        QTest::qWait(400);
        EXPECT_EQ(loaded.count(), 1);
        EXPECT_TRUE(form.pages().CurrentUIPage().endsWith(QStringLiteral("NotAllow.ui")));
    }
    qputenv("HOME", oldHome);
}

// Edits the basic page and presses OK. The panel is expected to close, the mode and status colour
// to apply to the running form, and each setting to reach AppConfig.dat. The server port is not
// written because userPort is unticked, so the file keeps 8800. The designer address is stored
// without its surrounding spaces.
TEST(Mainform, OkSavesTheBasicSettingsAndAppliesThem) {
    Player player;
    Tmainform &form = *player.form;
    form.ShowUpgradeForm();
    SettingsPanel *panel = form.LayoutConfig();
    panel->setCurrentPage(SettingsPanel::BasicPage);

    BasicSettings edited = panel->basicSettings();
    edited.mode = ConnectionMode::ChatRelay;
    edited.showDebugData = true;
    edited.userIP = true;
    edited.serverIP = QStringLiteral("10.9.9.9");
    edited.userPort = false;
    edited.serverPort = QStringLiteral("1234");
    edited.chatUser = QStringLiteral("安装员");
    edited.statusColour = 0xFF1E90FF;
    edited.projectTransfer = ProjectTransferSource::DesignerAddressOnly;
    edited.designerAddress = QStringLiteral(" 10.0.0.7:8080 ");
    panel->setBasicSettings(edited);
    QTest::mouseClick(panel->okButton(), Qt::LeftButton);

    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(form.Controlchannel(), ConnectionMode::ChatRelay);
    EXPECT_EQ(form.statusLine()->fillColour().rgba(), 0xFF1E90FFu);

    AppConfig saved(player.configPath());
    EXPECT_EQ(saved.mode(), ConnectionMode::ChatRelay);
    EXPECT_TRUE(saved.showDebugData());
    EXPECT_EQ(saved.userServerIP(), QStringLiteral("10.9.9.9"));
    EXPECT_FALSE(saved.isUserPort());
    EXPECT_EQ(saved.userServerPort(), QStringLiteral("8800")) << "written only while ticked";
    EXPECT_EQ(saved.imUsername(), QStringLiteral("安装员"));
    EXPECT_EQ(saved.statusColor(), 0xFF1E90FFu);
    EXPECT_EQ(saved.projectTransfer(), ProjectTransferSource::DesignerAddressOnly);
    EXPECT_EQ(saved.designerAddress(), QStringLiteral("10.0.0.7:8080"));
}

// With both custom boxes unticked, the server fields show the address and port the link is using
// and are disabled; ticking the custom IP box enables its field.
TEST(Mainform, UntickedCustomBoxesShowTheLinkInUseAndFollowTheirTicks) {
    Player player("[System]\nisUserIP=0\nisUserPort=0\n");
    Tmainform &form = *player.form;
    form.ShowUpgradeForm();
    SettingsPanel *panel = form.LayoutConfig();
    EXPECT_EQ(panel->serverIPEdit()->text(), QStringLiteral("127.0.0.9"));
    EXPECT_EQ(panel->serverPortEdit()->text(), QStringLiteral("8800"));
    EXPECT_FALSE(panel->serverIPEdit()->isEnabled());
    panel->customIPBox()->setChecked(true);
    EXPECT_TRUE(panel->serverIPEdit()->isEnabled());
}

// Typing into the address field re-enables the download button after it was disabled. Return
// starts one download, emitting startDownloadRequested once and disabling the button again.
TEST(Mainform, EditingTheAddressEnablesTheDownloadAndEnterStartsIt) {
    Player player;
    Tmainform &form = *player.form;
    form.ShowUpgradeForm();
    SettingsPanel *panel = form.LayoutConfig();
    QSignalSpy started(panel, &SettingsPanel::startDownloadRequested);
    panel->setStartDownloadEnabled(false);
    QTest::keyClicks(panel->addressEdit(), QStringLiteral(":8080"));
    EXPECT_TRUE(panel->isStartDownloadEnabled());
    QTest::keyClick(panel->addressEdit(), Qt::Key_Return);
    EXPECT_FALSE(panel->isStartDownloadEnabled());
    EXPECT_EQ(started.count(), 1);
}

// In a 1000 by 900 form the basic page starts at the top and is 880 high, the form height less 20.
// The download page is a third of the height, 300, centred on the form's vertical centre.
TEST(Mainform, TheBasicPageFillsTheHeightAndTheOthersAreCentred) {
    Player player;
    Tmainform &form = *player.form;
    form.resize(1000, 900);
    form.ShowUpgradeForm();
    SettingsPanel *panel = form.LayoutConfig();
    panel->setCurrentPage(SettingsPanel::BasicPage);
    EXPECT_EQ(panel->geometry().top(), 0);
    EXPECT_EQ(panel->height(), form.height() - 20);
    panel->setCurrentPage(SettingsPanel::DownloadPage);
    EXPECT_EQ(panel->height(), form.height() / 3);
    EXPECT_EQ(panel->geometry().center().y(), form.rect().center().y());
}

// Leaving full screen sizes the window to the page's own size, 1280 by 720 for this entry page,
// with the work area at that size and no transform.
TEST(Mainform, F11ShowsThePageAtItsOwnSizeInAWindow) {
    Player player;
    Tmainform &form = *player.form;
    QTest::keyRelease(&form, Qt::Key_F11);
    ASSERT_FALSE(form.isFixtheScreen());
    EXPECT_EQ(form.size(), QSize(1280, 720));
    WorkAreaItem *area = form.surface()->MainWorkArea();
    EXPECT_EQ(area->size(), QSizeF(1280, 720));
    EXPECT_EQ(area->sceneTransform(), QTransform());
}

// ChangeUIAngle turns the surface and saves the angle; a new player whose configuration holds
// Angle=180 starts turned by 180.
TEST(Mainform, TheInterfaceAngleIsAppliedAndKept) {
    Player player;
    player.form->ChangeUIAngle(90);
    EXPECT_EQ(player.form->surface()->angle(), 90);
    EXPECT_EQ(AppConfig(player.configPath()).angle(), 90);

    Player restarted(QByteArray("[UI]\nAngle=180\n"));
    EXPECT_EQ(restarted.form->surface()->angle(), 180);
}

// AL_LoadUI takes a backslash path relative to sdata; a page that does not exist leaves the
// current page unchanged.
TEST(Mainform, ScriptsSwitchOnlyToPagesThatExist) {
    Player player;
    const QString sub = player.install.write(QStringLiteral("sdata/sub/p2.ui"), EntryPage);
    const QString before = player.form->pages().CurrentUIPage();
    player.form->AL_LoadUI(QStringLiteral("sub\\missing.ui"));
    EXPECT_EQ(player.form->pages().CurrentUIPage(), before);
    player.form->AL_LoadUI(QStringLiteral("sub\\p2.ui"));
    EXPECT_EQ(player.form->pages().CurrentUIPage(), sub);
}

// A send thread is expected for the default mode and for mode=0 but not for mode=2, and three page
// clock ticks must not change that.
TEST(Mainform, TheLinkThreadStartsUnlessTheModeIsTheChatRelayOnly) {
    const struct {
        QByteArray config;
        bool linkThread;
    } cases[] = {{"", true}, {"[control]\nmode=2\n", false}, {"[control]\nmode=0\n", true}};
    for (const auto &c : cases) {
        Player player(c.config);
        EXPECT_EQ(player.form->link().hasSendThread(), c.linkThread) << c.config.constData();
        for (int tick = 0; tick < 3; ++tick)
            player.form->UserTimerTimer();
        EXPECT_EQ(player.form->link().hasSendThread(), c.linkThread) << c.config.constData();
    }
}

// A button action starting with _ENG=1 runs as a script that sleeps for a minute, with its line
// break written as character references. Closing the form must end that worker within five seconds
// and leave no created workers.
TEST(Mainform, ASleepingScriptEndsWithTheWindow) {
    Player player;
    player.form->runtime().dispatcher().DoButtonAction(
        QStringLiteral("_ENG=1;Sleep(60000)&#x0D;&#x0A;UpdateUI(\"Never\", \"x\", 1, -1)"),
        QString());
    // Waits until the worker is actually running, so the close interrupts a sleeping script rather
    // than one not yet started.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return player.form->scripts().runningWorkers() == 1; }, 5000));
    QElapsedTimer clock;
    clock.start();
    player.form->close();
    EXPECT_EQ(player.form->scripts().createdWorkers(), 0);
    EXPECT_LT(clock.elapsed(), 5000);
}

// One saved position, with either coordinate possibly missing, and where the form is expected to
// show.
struct PlacementCase {
    std::optional<int> x, y;
    QPoint expected;
};

// On a 1920 by 1080 screen, no saved position keeps the current one, and (1920, 980) is used as
// saved. Beyond that, an out-of-range coordinate comes back to the screen centre while an in-range
// one is kept: (1921, 981) gives (960, 540) and (5000, 0) gives (960, 0).
TEST(Mainform, SavedPositionsBeyondTheScreenComeBackOntoIt) {
    const QSize screen(1920, 1080);
    const QPoint current(7, 9);
    const PlacementCase cases[] = {
        {std::nullopt, std::nullopt, QPoint(7, 9)},
        {100, 200, QPoint(100, 200)},
        {1920, 980, QPoint(1920, 980)},
        {1921, 981, QPoint(960, 540)},
        {5000, 0, QPoint(960, 0)},
    };
    for (const PlacementCase &c : cases)
        EXPECT_EQ(FormShowPosition(c.x, c.y, current, screen), c.expected);
}

} // namespace
