/*
 * Runs Lua inside a whole player built in a temporary install folder. Scripts start through the
 * form's script runner on worker threads, and the tests wait with QTest::qWaitFor until page
 * values, files or the status line show the expected result. installProject copies the index.ui
 * and sys.sla fixtures into a project folder. The cases cover key values surviving a restart, a
 * project opened from another folder, errors shown in the status line, closing during a modal box,
 * and the demo page's Lua buttons.
 */
#include "page/PageDocument.h"
#include "runtime/StatusLine.h"

#include "Fixture.h"
#include "PlayerInFolder.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A player with Lua, running code as a touched button would.
struct LuaPlayer : PlayerInFolder {
    using PlayerInFolder::PlayerInFolder;

    void run(const char *code) {
        form->scripts().RunScriptbyNewThread(QStringLiteral("_ENG=2;") + QString::fromUtf8(code),
                                             QString());
    }
    QString title() const { return value("Title"); }
    bool waitForTitle(const QString &expected) const { return waitForValue("Title", expected); }
};

// projectFolder is relative to the folder; the tests use "sdata" for a project inside the install
// itself.
void installProject(const TempFolder &folder, const QString &projectFolder) {
    folder.write(projectFolder + QStringLiteral("/index.ui"),
                 fixture(QStringLiteral("lua-host/index.ui")));
    folder.write(projectFolder + QStringLiteral("/sys.sla"),
                 fixture(QStringLiteral("lua-host/sys.sla")));
}

// The first player lives in its own scope, so it is destroyed before the restart. After the
// restart, the title shows "3" only if LoadKV("panel") reads back the saved user.panel.kv file.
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
    restarted.run(
        R"lua(UpdateUI("Title", "[" .. GetKV("level") .. "]") LoadKV("panel") UpdateUI("Title", GetKV("level")))lua");
    EXPECT_TRUE(restarted.waitForTitle(QStringLiteral("3"))) << restarted.title().toStdString();
}

// The project lives outside the install. SysLoaded reading "yes" shows that sys.sla was found next
// to the previewed index.ui.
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
    // Only the relay, so that no refused controller link speaks in between.
    install.write(QStringLiteral("AppConfig.dat"), "[control]\nmode=2\n");
    LuaPlayer player(install);
    player.run("\nUpdateUI(");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return player.form->statusLine()->text().startsWith(QStringLiteral("Error :  2:")); },
        5000))
        << player.form->statusLine()->text().toStdString();
    EXPECT_EQ(player.form->statusLine()->TimerinfoBoxDelayS(), 10);
}

// The dialog blocks the worker thread. Closing the form must leave no running workers, and the
// UpdateUI after the message never runs, so the title keeps its "Hello".
TEST(LuaInPlayer, TheProgramClosesWhileAScriptWaitsForItsMessageBox) {
    TempFolder install;
    installProject(install, QStringLiteral("sdata"));
    LuaPlayer player(install);
    player.run(R"lua(ShowMessage("Really?", 0, true) UpdateUI("Title", "after"))lua");
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
    player.form->close();
    EXPECT_EQ(player.form->scripts().runningWorkers(), 0);
    EXPECT_EQ(player.title(), QStringLiteral("Hello"));
}

// The Task of the demo page's element of that name.
QString demoTask(Tmainform &form, const char *name) {
    // Returns the Task of the first element with that Name, or an empty string when none matches,
    // which press's ASSERT then reports.
    const page::PageDocument &doc = form.pages().MainXML1();
    for (int id = 0; id < doc.childCount(); ++id)
        if (doc.value(id, "Name") == QLatin1String(name))
            return doc.value(id, "Task");
    return QString();
}

TEST(LuaInPlayer, TheDemosLuaButtonsWork) {
    TempFolder install;
    LuaPlayer player(install, QStringLiteral(DEMO_PROJECT_DIR "/page4.ui"));
    ActionDispatcher &actions = player.form->runtime().dispatcher();
    ObjectOperations &objects = player.form->runtime().operations();
    // ASSERT_TRUE inside the lambda returns only from the lambda, so the test goes on to the next
    // wait, which then fails.
    auto press = [&](const char *button) {
        const QString task = demoTask(*player.form, button);
        ASSERT_TRUE(task.startsWith(QStringLiteral("_ENG=2;"))) << button;
        actions.DoButtonAction(task, QString());
    };
    auto waitForText = [&](const char *object, const QString &expected) {
        return QTest::qWaitFor(
            [&] { return objects.GetNamedObjValue(QLatin1String(object)) == expected; }, 5000);
    };

    press("Count");
    EXPECT_TRUE(waitForText("Counter", QStringLiteral("Pressed once 已按 1 次")));
    press("Count");
    EXPECT_TRUE(waitForText("Counter", QStringLiteral("Pressed 2 times 已按 2 次")));

    press("Recall");
    EXPECT_TRUE(waitForText("Memory", QStringLiteral("Nothing saved yet 尚未保存")));
    press("Remember");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return objects.GetNamedObjValue(QStringLiteral("Memory")).startsWith("Saved "); },
        5000));
    EXPECT_TRUE(QFile::exists(install.path(QStringLiteral("user.demo.kv"))));

    const double left = objects.GetObjPositionWH(QStringLiteral("Puck"), 1);
    press("Move");
    // Move must shift the Puck's first position value by exactly 100.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return objects.GetObjPositionWH(QStringLiteral("Puck"), 1) == left + 100; }, 5000));

    press("AskLua");
    // Only the "asking" text is checked, so the test does not depend on any controller answering.
    EXPECT_TRUE(waitForText("LuaStatus", QStringLiteral("Asking the controller… 询问中")));
}

} // namespace
