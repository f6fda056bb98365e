/*
 * Checks protocol::spliceParameter, which puts a parameter in place of [Val] in an action string,
 * against parameters made to break out of the surrounding code. For Lua code, marked by _ENG=2,
 * the spliced code is run in a LuaEngine and must make one UpdateUI call whose value and length
 * equal the parameter. For line code, marked by _ENG=1, Run_Script must make exactly one call with
 * the parameter as one argument. Task and page actions take the parameter as plain text.
 */
#include "protocol/ParameterSplice.h"
#include "script/LineEngine.h"
#include "script/LuaEngine.h"

#include "Fixture.h"
#include "LineEngineRecordingHost.h"
#include "RecordingBridge.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Parameters that would run code of their own if spliced into code as text.
const QString HostileParameters[] = {
    QStringLiteral("1"),
    QString(),
    QStringLiteral("]=] Close(0) --[=["),
    QStringLiteral("\") Close(0) --"),
    QStringLiteral("\\\") Close(0) --"),
    QStringLiteral("a\\"),
    QStringLiteral("x\r\nClose()\r\n"),
    QStringLiteral("\nleading line"),
    QStringLiteral("_ENG=2;os.exit() [[ ]] ]]"),
    QStringLiteral("_ENG=2;;os.exit()"),
    QStringLiteral("Lamp\"),Close(\"x"),
    QStringLiteral("灯 \\ \"quoted\" \t\x01"),
};

TEST(ParameterSplice, InLuaCodeTheParameterIsExactlyOneStringValue) {
    for (const QString &para : HostileParameters) {
        TempFolder project;
        project.write(QStringLiteral("sys.sla"), fixture(QStringLiteral("lua-host/sys.sla")));
        RecordingBridge bridge;
        // The Lua engine finds sys.sla through this path, so it ends with a separator.
        bridge.documentPath = project.path() + QLatin1Char('/');
        LuaEngine lua(bridge, QStringLiteral(LUA_LIBRARY_FILE));
        const QString code = protocol::spliceParameter(
            QStringLiteral("_ENG=2;UpdateUI('v', [Val] .. '|' .. #[Val])"), para);
        EXPECT_EQ(lua.RunLuaScript(code, para), QString()) << code.toStdString();
        EXPECT_EQ(bridge.calls, QStringList{QStringLiteral("UpdateUI(v|%1|%2|-1|-1)")
                                                .arg(para)
                                                .arg(para.toUtf8().size())})
            << code.toStdString();
    }
}

TEST(ParameterSplice, InLineCodeTheParameterStaysOneArgument) {
    for (const QString &para : HostileParameters) {
        const QString code = protocol::spliceParameter(
            QStringLiteral("_ENG=1;UpdateUI(\"v\", [Val], 100)"), para);
        // The spliced code holds no Lua prefix anywhere, even for parameters that contain one, so
        // it cannot be taken for Lua.
        EXPECT_FALSE(code.contains(QLatin1String("_ENG=2;"))) << code.toStdString();
        LineEngineRecordingHost host;
        Run_Script(code, para, host);
        ASSERT_EQ(host.calls.size(), 1) << code.toStdString();
        EXPECT_TRUE(host.calls[0].startsWith(QStringLiteral("UpdateUI(v|")));
        // The trailing 100 still arrives as the third argument, so the parameter neither added nor
        // swallowed arguments.
        EXPECT_TRUE(host.calls[0].endsWith(QStringLiteral("|100|-1)")));
    }
}

TEST(ParameterSplice, TheLineLiteralKeepsWhatTheLanguageCanHold) {
    LineEngineRecordingHost host;
    const QString para = QStringLiteral("two\r\nlines, a ) and 灯");
    Run_Script(protocol::spliceParameter(QStringLiteral("_ENG=1;UpdateUI(\"v\", [Val])"), para),
               QString(), host);
    // Line breaks, a comma, a closing parenthesis and non-Latin text all come back unchanged.
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("UpdateUI(v|%1|-1|-1)").arg(para)});
}

TEST(ParameterSplice, TasksAndPagesTakeTheParameterAsItIs) {
    const struct {
        const char *action;
        const char *para;
        const char *spliced;
    } cases[] = {
        {"lamp.tsk?v=[Val]&w=[Val]", "_ENG=2;x", "lamp.tsk?v=_ENG=2;x&w=_ENG=2;x"},
        {"page[Val].ui", "2", "page2.ui"},
        {"no mark", "x", "no mark"},
    };
    for (const auto &c : cases) {
        // None of these count as code, so every [Val] is replaced by the raw text and a string
        // without the mark is returned unchanged.
        EXPECT_FALSE(protocol::isCodeAction(QString::fromUtf8(c.action)));
        EXPECT_EQ(protocol::spliceParameter(QString::fromUtf8(c.action), QString::fromUtf8(c.para)),
                  QString::fromUtf8(c.spliced));
    }
}

} // namespace
