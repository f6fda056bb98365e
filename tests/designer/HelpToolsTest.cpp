/*
 * Tests the help tools of the main window: the click sequence that turns on administrator mode and
 * the settings that enable the update command. It also checks how the update tab shows and acts on
 * the versions a server reports. The update tab tests run against a local HTTP server. Each case
 * first gets an answer with a newer kernel, so the second answer is checked against a tab that
 * already offers an update.
 */
#include "MainFormFixture.h"

#include "net/UpdateCheck.h"
#include "tools/AboutTool.h"
#include "tools/UpdateTab.h"
#include "tools/UpdateTool.h"
#include "workspace/PageEditor.h"

#include "HttpTestServer.h"

#include <QLabel>
#include <QSignalSpy>

namespace {

// All but the last click use the left button; the last one, made with the right button, still
// completes the count.
TEST_F(MainForm, TheLastOfTheLogoClicksTurnsAdministratorModeOn) {
    studio::TMainForm &window = start();
    studio::AboutTool &about = window.tool<studio::AboutTool>();
    for (int click = 1; click < studio::AboutTool::AdminClicks; ++click)
        QTest::mouseClick(&about.logo(), Qt::LeftButton);
    EXPECT_FALSE(window.editor().isAdminMode());
    EXPECT_FALSE(about.isAdminLabelShown());
    QTest::mouseClick(&about.logo(), Qt::RightButton);
    EXPECT_TRUE(window.editor().isAdminMode());
    EXPECT_TRUE(about.isAdminLabelShown());
}

TEST_F(MainForm, TheUpdateCommandWaitsForAServer) {
    // With the update-address variable unset and no update host configured, the command stays
    // disabled.
    qunsetenv("VARNEX_STUDIO_UPDATE_URL");
    EXPECT_FALSE(start().tool<studio::UpdateTool>().isCommandEnabled());
    // The first window is destroyed before the config is written, so the next start() builds a
    // window that reads the new [update] host.
    form.reset();
    config("[update]\r\nHost=127.0.0.1:9\r\n");
    EXPECT_TRUE(start().tool<studio::UpdateTool>().isCommandEnabled());
}

// The installed versions are kernel 6.5, main library 2.0 and sub library 3.0; the fourth value is
// left empty.
const studio::UpdateVersions Installed{QStringLiteral("6.5"), QStringLiteral("2.0"),
                                       QStringLiteral("3.0"), QString()};

// A second server answer, the latest versions the tab should then show, and the state and text of
// its update button.
struct UpdateCase {
    QByteArray answer;
    QStringList latest;
    bool updateEnabled;
    const char *buttonText;
};

class UpdateTabs : public ::testing::TestWithParam<UpdateCase> {};

// The tab once asked of a server that answers as the case says, after a
// first answer of newer versions.
TEST_P(UpdateTabs, ShowTheLatestVersionsAndOfferAnUpdateOnlyWhenThereIsOne) {
    HttpTestServer server;
    const QString path = QStringLiteral("/update/app/panelo_studio/");
    server.serve(path, R"({"kernel_VID":"6.6","MainLib_VID":"2.0","SubLib_VID":"3.0","desc":"x"})");
    studio::UpdateTab tab;
    tab.showInstalled(Installed);
    QSignalSpy answered(&tab.updateCheck(), &studio::UpdateCheck::answered);
    QSignalSpy failed(&tab.updateCheck(), &studio::UpdateCheck::failed);
    tab.check(QUrl(server.url()));
    // The first answer reports kernel 6.6, above the installed 6.5, so an update is offered before
    // the case's answer arrives.
    ASSERT_TRUE(answered.wait(5000));
    EXPECT_TRUE(tab.isUpdateEnabled());
    server.serve(path, GetParam().answer);
    tab.check(QUrl(server.url()));
    // The second check may end in either signal, so the wait counts both until two results have
    // come in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered.size() + failed.size() == 2; }, 5000));
    EXPECT_EQ(tab.latestTexts(), GetParam().latest);
    EXPECT_EQ(tab.isUpdateEnabled(), GetParam().updateEnabled);
    EXPECT_EQ(tab.updateButtonText(), QString::fromUtf8(GetParam().buttonText));
}

const QStringList Newer{QStringLiteral("6.6"), QStringLiteral("2.0"), QStringLiteral("3.0")};

INSTANTIATE_TEST_SUITE_P(
    Table, UpdateTabs,
    ::testing::Values(
        UpdateCase{R"({"kernel_VID":"6.5","MainLib_VID":"2.0","SubLib_VID":"3.0","desc":"same"})",
                   {QStringLiteral("6.5"), QStringLiteral("2.0"), QStringLiteral("3.0")},
                   false,
                   "版本已最新"},
        UpdateCase{R"({"kernel_VID":"6.5","MainLib_VID":"2.1","SubLib_VID":"3.0","desc":"lib"})",
                   {QStringLiteral("6.5"), QStringLiteral("2.1"), QStringLiteral("3.0")},
                   true,
                   "立即更新"},
        // Without "kernel": nothing changes.
        UpdateCase{"<html>Service Unavailable</html>", Newer, true, "立即更新"},
        UpdateCase{R"({"kernel_VID":[6],"MainLib_VID":"2","SubLib_VID":"3","desc":""})", Newer,
                   false, "立即更新"},
        UpdateCase{"kernel, not JSON", Newer, false, "立即更新"}));

} // namespace
