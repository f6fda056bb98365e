#include "project/DownloadIndex.h"
#include "runtime/Messages.h"

#include "Fixture.h"
#include "HttpTestServer.h"
#include "PlayerInFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

void installProject(const TempFolder &folder, const QString &projectFolder) {
    for (const char *name : {"index.ui", "sys.sla"})
        folder.write(projectFolder + u'/' + QString::fromLatin1(name),
                     fixture(QStringLiteral("player-commands/") + QString::fromLatin1(name)));
}

// The player of tests/fixtures/player-commands, listening for commands.
struct ListeningPlayer : PlayerInFolder {
    explicit ListeningPlayer(const TempFolder &install) : PlayerInFolder(install) {
        // command() relies on the listener being started here, before any datagram is sent.
        form->StartUDPServer();
    }
    // Sends a datagram and waits until the page's onUDP event has shown it.
    bool command(const QByteArray &datagram, const QHostAddress &from = QHostAddress::LocalHost) {
        sendCommand(datagram, from);
        // The whole datagram is compared, so command() fits only datagrams the page's onUDP shows
        // unchanged.
        return waitForValue("Heard", QString::fromUtf8(datagram));
    }
    // Reads the key that the test code sets, so true means code from some source ran.
    bool ran() const { return form->keyValues().value(QStringLiteral("ran")) == "yes"; }
};

// Another device on the network, as far as the player can tell.
const QHostAddress OtherDevice(QStringLiteral("127.0.0.2"));

TEST(PlayerCommands, DatagramsSetObjectsRunCodeLoadPagesAndNoteTheDesigner) {
    TempFolder install;
    installProject(install, QStringLiteral("sdata"));
    TempFolder elsewhere;
    installProject(elsewhere, QStringLiteral("preview project"));
    ListeningPlayer player(install);
    ASSERT_TRUE(player.form->commands().isActive());

    ASSERT_TRUE(player.command("@UUI|Title|ON|100"));
    EXPECT_EQ(player.value("Title"), QStringLiteral("ON"));
    ASSERT_TRUE(player.command("x@UUI|Title|OFF|100"));
    EXPECT_EQ(player.value("Title"), QStringLiteral("ON")) << "the first field must be the command";

    ASSERT_TRUE(player.command("@SimRequestUI|80"));
    // The request sets the download address to the sender's, here the local address.
    EXPECT_EQ(player.form->LayoutConfig()->downloadAddress(), QStringLiteral("127.0.0.1"));

    ASSERT_TRUE(player.command("@LoadUI|short|index.ui"));
    EXPECT_EQ(player.form->windowTitle(), QString::fromUtf8(messages::SimulatorTitle));
    // The folder field "short" has five characters, so it is ignored and the stored root stays at
    // sdata.
    EXPECT_EQ(player.form->UIStoredRootPath(), install.path(QStringLiteral("sdata/")))
        << "a folder of 10 characters or fewer is ignored";

    // The designer's form of the folder, with "\" between names.
    const QString folder =
        elsewhere.path(QStringLiteral("preview project")).replace(u'/', u'\\') + u'\\';
    // The page load rides in a comment of the code.
    player.sendCommand(
        ("_ENG=2;SetKV('from', GetSelfVal()) -- @LoadUI|" + folder + "|index.ui").toUtf8());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return player.form->keyValues().value(QStringLiteral("from")) == "127.0.0.1"; },
        5000));
    // The page now comes from the other folder, so the backslash form was accepted as its path.
    EXPECT_EQ(QFileInfo(player.form->pages().CurrentUIPage()).absolutePath(),
              elsewhere.path(QStringLiteral("preview project")));
}

TEST(PlayerCommands, AnyDatagramLeavesTheListenerWorking) {
    TempFolder install;
    installProject(install, QStringLiteral("sdata"));
    ListeningPlayer player(install);
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i * 37);
    // Empty, the largest IPv4 UDP payload of 65507 bytes, binary, invalid UTF-8 and commands with
    // missing, empty or extra fields.
    const QByteArray datagrams[] = {
        "",
        QByteArray(65507, 'x'),
        binary,
        "\xff\xfe@UUI|\xc3(|bad utf-8|100",
        "@UUI",
        "@UUI|",
        "@UUI|Title",
        "@UUI|Title|a|b|c|d|e|f|g|h|i|j",
        "@LoadUI",
        "@LoadUI|",
        "@LoadUI|/no/such/folder/anywhere|index.ui",
        "@ShowDownloadForm@isVarnexDevice]=]",
    };
    for (const QByteArray &datagram : datagrams)
        player.sendCommand(datagram);
    // The panel may have been toggled on the way; what counts is that
    // commands still arrive.
    player.sendCommand("@UUI|Title|still listening|100");
    EXPECT_TRUE(player.waitForValue("Title", QStringLiteral("still listening")));
    // The listener is still active after all of these.
    EXPECT_TRUE(player.form->commands().isActive());
}

TEST(PlayerCommands, NetworkCodeRunsOnlyFromWhereTheSettingsAllow) {
    const struct {
        const char *setting;
        bool runs;
    } cases[] = {
        {"", true},
        {"[control]\nnetworkCode=1\n", true},
        {"[control]\nnetworkCode=2\n", false},
    };
    for (const auto &c : cases) {
        TempFolder install;
        installProject(install, QStringLiteral("sdata"));
        install.write(QStringLiteral("AppConfig.dat"), c.setting);
        ListeningPlayer player(install);
        // The onUDP echo is awaited first, so the wait below measures only whether the code ran.
        ASSERT_TRUE(player.command("_ENG=2;SetKV('ran', 'yes')"));
        // Code runs on a worker: what does not run is given the time it would need.
        const bool ran = QTest::qWaitFor(
            [&] { return player.form->keyValues().value(QStringLiteral("ran")) == "yes"; },
            c.runs ? 5000 : 300);
        EXPECT_EQ(ran, c.runs) << c.setting;
    }
}

TEST(PlayerCommands, WithNetworkCodeRestrictedNoDatagramRunsCodeOfItsSender) {
    TempFolder install;
    installProject(install, QStringLiteral("sdata"));
    install.write(QStringLiteral("AppConfig.dat"), "[control]\nnetworkCode=2\n");
    TempFolder elsewhere;
    installProject(elsewhere, QStringLiteral("preview project"));
    elsewhere.write(QStringLiteral("preview project/index.ui"),
                    "<data><setting/><Event Type=\"onLoad\" Task=\"_ENG=2;SetKV('ran', 'yes')\"/>"
                    "</data>");
    ListeningPlayer player(install);
    // The page's onUDP code shows the datagram: it arrives as a value only.
    ASSERT_TRUE(player.command("]=] SetKV('ran', 'yes') --[=[", OtherDevice));
    ASSERT_TRUE(player.command("_ENG=2;SetKV('ran', 'yes')", OtherDevice));
    const QString folder =
        elsewhere.path(QStringLiteral("preview project")).replace(u'/', u'\\') + u'\\';
    const QByteArray preview = ("@LoadUI|" + folder + "|index.ui").toUtf8();
    ASSERT_TRUE(player.command(preview, OtherDevice));
    // Nothing from the other device ran code, including the preview whose page would set ran on
    // load.
    EXPECT_FALSE(QTest::qWaitFor([&] { return player.ran(); }, 500));
    // The preview from another device did not change the project root.
    EXPECT_EQ(player.form->UIStoredRootPath(), install.path(QStringLiteral("sdata/")));
    // The designer's preview on this computer still works.
    player.sendCommand(preview);
    // The same preview from the local address loads the page, and its onLoad code runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.ran(); }, 5000));
}

TEST(PlayerCommands, DesignersSendProjectsOnlyFromWhereTheSettingsAllow) {
    const struct {
        const char *setting;
        bool fromOtherDevice;
        bool fromDesignerAddress;
    } cases[] = {
        {"", true, true},
        {"[control]\nprojectTransfer=1\ndesignerAddress=http://127.0.0.3:8080\n", false, true},
        {"[control]\nprojectTransfer=2\ndesignerAddress=127.0.0.3\n", false, false},
    };
    const QHostAddress designer(QStringLiteral("127.0.0.3"));
    for (const auto &c : cases) {
        TempFolder install;
        installProject(install, QStringLiteral("sdata"));
        install.write(QStringLiteral("AppConfig.dat"), c.setting);
        ListeningPlayer player(install);
        SettingsPanel *panel = player.form->LayoutConfig();
        for (const auto &[sender, allowed] :
             {std::pair{OtherDevice, c.fromOtherDevice}, std::pair{designer, c.fromDesignerAddress}}) {
            // A marker value shows whether the request changed the address.
            panel->setDownloadAddress(QStringLiteral("unchanged"));
            ASSERT_TRUE(player.command("@SimRequestUI|80", sender));
            EXPECT_EQ(panel->downloadAddress() != QStringLiteral("unchanged"), allowed) << c.setting;
            const bool wasVisible = panel->isVisible();
            ASSERT_TRUE(player.command("@ShowDownloadForm();", sender));
            // The panel toggles, so acceptance is seen as a change from its earlier visibility.
            EXPECT_EQ(panel->isVisible() != wasVisible, allowed) << c.setting;
        }
    }
}

TEST(PlayerCommands, ThePanelsOwnDownloadKeepsToTheTransferSetting) {
    TempFolder install;
    installProject(install, QStringLiteral("sdata"));
    install.write(QStringLiteral("AppConfig.dat"),
                  "[control]\nprojectTransfer=1\ndesignerAddress=127.0.0.3\n");
    ListeningPlayer player(install);
    SettingsPanel *panel = player.form->LayoutConfig();
    HttpTestServer designer;
    designer.serve(QStringLiteral("/"), project::downloadIndexText({"index.ui"}));
    panel->setDownloadAddress(designer.url().mid(7));
    // The test expects this download to be refused under projectTransfer=1: the panel shows the
    // refusal, stays ready and no download runs.
    player.form->DownloadUI();
    EXPECT_TRUE(panel->downloadFileName().startsWith(QString::fromUtf8(messages::TransferRefused)));
    EXPECT_TRUE(panel->isStartDownloadEnabled());
    EXPECT_FALSE(player.form->downloads().isRunning());
}

TEST(PlayerCommands, TheDownloadPanelCommandTogglesThePanelAndDownloadsOnRequest) {
    TempFolder install;
    installProject(install, QStringLiteral("sdata"));
    ListeningPlayer player(install);
    SettingsPanel *panel = player.form->LayoutConfig();
    ASSERT_TRUE(player.command("@ShowDownloadForm();"));
    EXPECT_TRUE(panel->isVisible());
    player.sendCommand("@ShowDownloadForm();");
    // A second toggle hides the panel again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->isVisible(); }, 5000));

    // A designer serves a new project.
    HttpTestServer designer;
    designer.serve(QStringLiteral("/"), project::downloadIndexText({"index.ui", "res/a.png"}));
    QByteArray page = fixture(QStringLiteral("player-commands/index.ui"));
    page.replace("Text=\"Hello\"", "Text=\"Downloaded\"");
    designer.serve(QStringLiteral("/index.ui"), page);
    // The file need not be a real picture; the test only checks it lands under sdata/res.
    designer.serve(QStringLiteral("/res/a.png"), "png");
    panel->setDownloadAddress(designer.url().mid(7));
    // Two commands in one datagram: the panel toggles and UpgradeUI downloads the listed files,
    // after which the new page shows Downloaded.
    player.sendCommand("@ShowDownloadForm();UpgradeUI();");
    EXPECT_TRUE(player.waitForValue("Title", QStringLiteral("Downloaded")));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(panel->isStartDownloadEnabled());
    // After the upgrade the panel is closed, its start button enabled again and the user timer
    // running.
    EXPECT_TRUE(player.form->UserTimer().isActive());
    EXPECT_TRUE(QFile::exists(install.path(QStringLiteral("sdata/res/a.png"))));
}

TEST(PlayerCommands, APortTakenByAnotherProgramEndsThePlayerAndKeepsItsConfiguration) {
    QUdpSocket other;
    // Binding without address sharing keeps the player from binding this port.
    ASSERT_TRUE(other.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
    TempFolder install;
    const QByteArray configuration = "[position]\nx=5\ny=6\n";
    install.write(QStringLiteral("AppConfig.dat"), configuration);
    PlayerOptions options;
    options.executableDir = install.path();
    options.designerAddress = QHostAddress::LocalHost;
    options.commandPort = other.localPort();
    // A day-long interval keeps the user timer from firing during the test.
    options.userTimerInterval = 24 * 3600 * 1000;

    QStringList boxes;
    QTimer answer;
    // Every 20 ms, a modal message box that is showing has its text recorded and is accepted, so
    // start() can return.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->accept();
        }
    });
    answer.start(20);
    Tmainform form(options);
    QSignalSpy ended(&form, &Tmainform::mustEnd);
    // Without a project the settings panel opens and asks for designers.
    form.start();
    // start() comes back only after both boxes are answered.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].startsWith(QString::fromUtf8(messages::CommandPortFailed)));
    EXPECT_EQ(boxes[1], QString::fromUtf8(messages::AnotherCopyRunning));
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(ended.size(), 1);
    // mustEnd carries exit code 1.
    EXPECT_EQ(ended.at(0).at(0).toInt(), 1) << "the program ends with a failure";
    QFile saved(install.path(QStringLiteral("AppConfig.dat")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file is byte for byte as written: the failed start saved nothing over it.
    EXPECT_EQ(saved.readAll(), configuration);
}

} // namespace
