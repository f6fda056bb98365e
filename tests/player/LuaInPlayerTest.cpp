#include "app/Tmainform.h"
#include "runtime/StatusLine.h"
#include "script/LuaLibrary.h"

#include "Fixture.h"
#include "TempFolder.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A player installed in a scratch folder with the Lua library beside it and
// the project of tests/fixtures/lua-host.
struct LuaPlayer {
    std::unique_ptr<Tmainform> form;

    LuaPlayer(const TempFolder &install, const QString &pageArgument = QString()) {
        const QString library = LuaLibrary::defaultFileName(install.path());
        if (!QFile::exists(library))
            QFile::copy(QStringLiteral(LUA_LIBRARY_FILE), library);
        PlayerOptions options;
        options.executableDir = install.path();
        options.pageArgument = pageArgument;
        options.designerAddress = QHostAddress::LocalHost;
        options.userTimerInterval = 24 * 3600 * 1000;
        form = std::make_unique<Tmainform>(options);
        form->start();
    }
    // Runs Lua code as a touched button would, on a worker.
    void run(const char *code) {
        form->scripts().RunScriptbyNewThread(QStringLiteral("_ENG=2;") + QString::fromUtf8(code),
                                             QString());
    }
    QString title() const {
        return form->runtime().operations().GetNamedObjValue(QStringLiteral("Title"));
    }
    bool waitForTitle(const QString &expected) const {
        return QTest::qWaitFor([&] { return title() == expected; }, 5000);
    }
};

void installProject(const TempFolder &folder, const QString &projectFolder) {
    folder.write(projectFolder + QStringLiteral("/index.ui"), fixture(QStringLiteral("lua-host/index.ui")));
    folder.write(projectFolder + QStringLiteral("/sys.sla"), fixture(QStringLiteral("lua-host/sys.sla")));
}

TEST(LuaInPlayer, AWorkersScriptChangesThePageAndKeyValuesSurviveARestart) {
    TempFolder install;
    installProject(install, QStringLiteral("sdata"));
    {
        LuaPlayer player(install);
        player.run(R"lua(UpdateUI("Title", Twice("on")) SetKV("level", "3") SaveKV("panel"))lua");
        ASSERT_TRUE(player.waitForTitle(QStringLiteral("onon"))) << player.title().toStdString();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QFile::exists(install.path(QStringLiteral("user.panel.kv"))); }, 5000));
    }
    LuaPlayer restarted(install);
    restarted.run(R"lua(UpdateUI("Title", "[" .. GetKV("level") .. "]") LoadKV("panel") UpdateUI("Title", GetKV("level")))lua");
    EXPECT_TRUE(restarted.waitForTitle(QStringLiteral("3"))) << restarted.title().toStdString();
}

TEST(LuaInPlayer, APreviewedProjectFindsItsModulesInItsOwnFolder) {
    TempFolder install;
    TempFolder elsewhere;
    installProject(elsewhere, QStringLiteral("project"));
    LuaPlayer player(install, elsewhere.path(QStringLiteral("project/index.ui")));
    player.run(R"lua(UpdateUI("Title", SysLoaded))lua");
    EXPECT_TRUE(player.waitForTitle(QStringLiteral("yes"))) << player.title().toStdString();
}

TEST(LuaInPlayer, AFailingScriptIsShownInTheStatusLine) {
    TempFolder install;
    installProject(install, QStringLiteral("sdata"));
    LuaPlayer player(install);
    player.run("\nUpdateUI(");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return player.form->statusLine()->text().startsWith(QStringLiteral("Error :  2:")); },
        5000))
        << player.form->statusLine()->text().toStdString();
    EXPECT_EQ(player.form->statusLine()->TimerinfoBoxDelayS(), 10);
}

} // namespace
