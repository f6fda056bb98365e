/*
 * Runs Lua code through LuaEngine against a RecordingBridge. The bridge records each call the
 * script makes into the host as a "Name(arg|arg…)" string in bridge.calls, and gives back
 * bridge.reply where a call returns text. LuaRun sets up a temporary project holding the sys.sla
 * fixture and points the bridge's documentPath at it. Each test compares what RunLuaScript returns
 * (empty when the run succeeds) and the recorded calls with expected values. The tests cover
 * argument conversion, how values cross into and out of Lua, the record budget, the pattern
 * limits, the error forms, a missing module, stopping a run, and loading the library.
 */
#include "script/LuaEngine.h"
#include "script/LuaLibrary.h"

#include "Fixture.h"
#include "RecordingBridge.h"
#include "TempFolder.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A project folder with its sys.sla, and an engine whose calls are recorded.
struct LuaRun {
    TempFolder project;
    RecordingBridge bridge;
    // It is declared after bridge and receives it by reference, so the bridge must be built first.
    // The member order guarantees that.
    LuaEngine engine{bridge, QStringLiteral(LUA_LIBRARY_FILE)};

    // withSys set to false leaves out sys.sla, so a test can check that a run fails at require.
    // The trailing '/' on documentPath is why Play's recorded path is documentPath followed
    // directly by "media/door.wav".
    explicit LuaRun(bool withSys = true) {
        if (withSys)
            project.write(QStringLiteral("sys.sla"), fixture(QStringLiteral("lua-host/sys.sla")));
        bridge.documentPath = project.path() + QLatin1Char('/');
    }
    QString run(const QString &code, const QString &para = QString()) {
        return engine.RunLuaScript(code, para);
    }
};

struct TableCase {
    const char *code;
    QStringList calls;
};

// Worked values from the table: UpdateUI with a fifth argument records -1|-1 as if no sizes were
// given. Sleep(2) records 2000, msleep(2) records 2, and negative waits record nothing. Timeouts
// of 100 and 499 become 2000, while 500 and 600 pass through. A UDP port of 70000 records no call.
// CR and LF reach SetKV as [#13*#] and [#10*#]. SecondToTime(3725) is 01:02:05 (3600+120+5), and
// SecondToTime(-1) is empty.
TEST(LuaEngine, EveryFunctionReadsItsArgumentsAndGivesItsResults) {
    // More expectations: GetAccelerometer gives eight empty values, so the text is "8:" followed
    // by seven slashes. GetPos makes nine position calls and one z-index call and returns ten
    // values. StrToken returns the original string for the unbalanced pattern "(" and an empty
    // string when nothing matches.
    const TableCase cases[] = {
        {R"lua(UpdateUI("Lamp1","ON"))lua", {"UpdateUI(Lamp1|ON|-1|-1)"}},
        {R"lua(UpdateUI("Lamp1","ON",100))lua", {"UpdateUI(Lamp1|ON|100|-1)"}},
        {R"lua(Updateui("Lamp1","ON",100,50))lua", {"UpdateUI(Lamp1|ON|100|50)"}},
        {R"lua(updateui("Lamp1","ON",100,50,7))lua", {"UpdateUI(Lamp1|ON|-1|-1)"}},
        {R"lua(UpdateUI("Lamp1"))lua", {"UpdateUI(Lamp1||-1|-1)"}},
        {R"lua(_ENG=2;UpdateUI("e", tostring(_ENG) .. SysLoaded .. Twice("ab")))lua",
         {"UpdateUI(e|2yesabab|-1|-1)"}},
        {R"lua(UpdateUI("c", call("_x.tsk?a=1")))lua",
         {"CallRemoteTask(_x.tsk?a=1)", "UpdateUI(c|_x.tsk?a=1|-1|-1)"}},
        {R"lua(UpdateUI("p", table.concat({GetPos("K", "unused")}, ",")))lua",
         {"GetObjPositionWH(K|1)", "GetObjPositionWH(K|2)", "GetObjPositionWH(K|3)",
          "GetObjPositionWH(K|4)", "GetObjPositionWH(K|5)", "GetObjPositionWH(K|6)",
          "GetObjPositionWH(K|7)", "GetObjZIdx(K)", "GetObjPositionWH(K|8)",
          "GetObjPositionWH(K|9)", "UpdateUI(p|1,2,3,4,5,6,7,100,8,9|-1|-1)"}},
        {R"lua(UpdateUI("a", select('#', GetAccelerometer()) .. ":" .. table.concat({GetAccelerometer()}, "/")))lua",
         {"UpdateUI(a|8:///////|-1|-1)"}},
        {R"lua(SetPos("K", 1.5, 2, 30, 40, 3))lua", {"ChangeObjPositionWH(K|1.5|2|30|40|3)"}},
        {R"lua(Sleep(2) sleep(-1) msleep(2) mSleep(-5))lua", {"Sleep(2000)", "Sleep(2)"}},
        {R"lua(Close(-5))lua", {"CloseApp()"}},
        {R"lua(Close(10))lua", {"Sleep(10)", "CloseApp()"}},
        {R"lua(UpdateUI("r", SendTCP("h", "80", "d", 100) .. SendUDP("h", 99, "d", 600)))lua",
         {"idSendTCP(h|80|d|2000)", "idSendUDP(h|99|d|600)", "UpdateUI(r|answer|-1|-1)"}},
        {R"lua(SendUDP("h", 70000, "d") HttpGet("u", 499) Sendtcp("h", "1", "d", 500))lua",
         {"idHttpGet(u|2000)", "idSendTCP(h|1|d|500)"}},
        {R"lua(SetKV("k", "a\r\nb"))lua", {"SetKV(k|a[#13*#][#10*#]b)"}},
        {R"lua(SetImgSRC("img", "http://h/p.png", 50) SetImgSRC("img", "a.png"))lua",
         {"LoadIMGFromHttp(img|http://h/p.png|50)", "ImgChangeURL(img|a.png)"}},
        {R"lua(SetRichButton("r", 1, 2, 3, -4, 5))lua", {"ChangeRichRectAttr(r|1|2|3|-4|5)"}},
        {R"lua(UpdateUI("s", StrToken("abc123", "[0-9]+") .. "|" .. StrToken("abc", "(") .. "|" .. StrToken("abc", "[0-9]")))lua",
         {"UpdateUI(s|123|abc||-1|-1)"}},
        {R"lua(UpdateUI("d", GetPathDelim() .. SecondToTime(3725) .. SecondToTime(-1)))lua",
         {"UpdateUI(d|\\01:02:05|-1|-1)"}},
        {R"lua(RunALcode("UpdateUI(x,y)", "p"))lua", {"RunScriptCode(UpdateUI(x,y)|p)"}},
        {R"lua(ShowMessage("hi", 3, true) showmessage("ho"))lua",
         {"ShowInfoByMain(hi|3|dialog)", "ShowInfoByMain(ho|0|status)"}},
        {R"lua(com_open("/dev/ttyS0", 9600) com_send("A") com_sendHex("01 0A") com_close())lua",
         {"Com_Open(/dev/ttyS0|9600)", "Com_Send(A)", "Com_SendHEX(01 0A)", "Com_close()"}},
        {R"lua(GotoPage("p2.ui") SetVisible("K", 1) SetEnable("K", false) SetTimer("T", 5))lua",
         {"LoadUI(p2.ui)", "SetObjectVisible(K|true)", "SetObjectEnabled(K|false)",
          "SetUserTimerInterval(T|5)"}},
    };
    for (const TableCase &c : cases) {
        // Each case gets a fresh run, so bridge.calls holds only the calls made by that case's
        // code.
        LuaRun lua;
        // This reply is the "answer" that SendTCP and SendUDP hand back to the script in the
        // SendTCP case.
        lua.bridge.reply = QStringLiteral("answer");
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(lua.run(code), QString()) << c.code;
        EXPECT_EQ(lua.bridge.calls, c.calls) << c.code;
    }
}

TEST(LuaEngine, SelfValueKeyValuesAndSoundsCrossTheBoundary) {
    LuaRun lua;
    lua.bridge.reply = QStringLiteral("x[#13*#]y[#10*#]z");
    // The parameter holds non-ASCII text, and GetSelfVal must give it back unchanged.
    EXPECT_EQ(lua.run(QStringLiteral(R"lua(UpdateUI("v", GetKV("k") .. GetSelfVal()))lua"),
                      QStringLiteral("Grüße 温度")),
              QString());
    EXPECT_EQ(lua.bridge.calls,
              (QStringList{"GetKV(k)", QStringLiteral("UpdateUI(v|x\ry\nzGrüße 温度|-1|-1)")}));

    // Clearing the list leaves only Play's call, which carries the project path joined with
    // "media/".
    lua.bridge.calls.clear();
    lua.run(QStringLiteral(R"lua(Play("door.wav"))lua"));
    EXPECT_EQ(lua.bridge.calls, QStringList{QStringLiteral("PlayAudio(") + lua.bridge.documentPath +
                                            QStringLiteral("media/door.wav)")});
}

// The parameter contains a long-bracket end, a Close call, a comment opener, quotes and CR LF. It
// must arrive as a plain value: no CloseApp call is recorded, and the parameter appears twice,
// unchanged, after the literal "nil".
TEST(LuaEngine, TheParameterStringIsAValueWhateverItHolds) {
    const QString para = QStringLiteral("a]=] Close(0) --[=[\r\n\"'灯");
    LuaRun lua;
    EXPECT_EQ(lua.run(QStringLiteral("UpdateUI('v', tostring(Val) .. GetSelfVal() .. Val)"), para),
              QString());
    EXPECT_EQ(lua.bridge.calls,
              QStringList{QStringLiteral("UpdateUI(v|nil%1%1|-1|-1)").arg(para)});
}

TEST(LuaEngine, RecordsBeyondTheirBudgetAreRefusedAndSaySo) {
    LuaRun lua;
    // Each string is 2^21 copies of 'x', so the loop stores records until SetStr returns 0 and
    // then reports that index.
    lua.run(QStringLiteral("local big = string.rep('x', 2 ^ 21) "
                           "for i = 1, 2000 do if SetStr(i, big) == 0 then "
                           "UpdateUI('full', i) return end end"));
    // 2 MB of UTF-8 is 4 MB as kept: eight records fill the budget.
    ASSERT_EQ(lua.bridge.calls.size(), 2);
    EXPECT_TRUE(lua.bridge.calls[0].startsWith(QStringLiteral(
        "ShowInfoByMain(Error:SetStr: the script records are full (32 MB), nothing stored at index 9|10|")))
        << lua.bridge.calls[0].toStdString();
    EXPECT_EQ(lua.bridge.calls[1], QStringLiteral("UpdateUI(full|9|-1|-1)"));
}

// The expected 11121 joins 1 (start of the find), 1 (the gsub count), 12 (the capture) and 1
// (start of the plain find). Two hundred optional items and a 300-character plain search stay
// inside the limit that the error cases cross with 201 repeats.
TEST(LuaEngine, PatternsWithinTheLimitMatchAsBefore) {
    LuaRun lua;
    EXPECT_EQ(lua.run(QStringLiteral(
                  "UpdateUI('m', tostring(('aaa'):find(('a?'):rep(200))) .. "
                  "select(2, ('a-b'):gsub('%-', '+')) .. ('x=12'):match('=(%d+)') .. "
                  "tostring(string.find(('?'):rep(300), ('?'):rep(300), 1, true)))")),
              QString());
    EXPECT_EQ(lua.bridge.calls, QStringList{QStringLiteral("UpdateUI(m|11121|-1|-1)")});
}

// The second run reads the first run's records: GetInt(0) is 5 and GetStr(500) is "five hundred".
// Unset index 7 reads as 0, index -1 reads as empty, SetInt(-1) returns 0 and SetStr(1) returns 1.
TEST(LuaEngine, RecordsKeepTheirValuesAcrossRuns) {
    LuaRun lua;
    lua.run(QStringLiteral(R"lua(SetInt(0, 5) SetStr(500, "five hundred"))lua"));
    lua.run(QStringLiteral(
        R"lua(UpdateUI("r", GetInt(0) .. GetStr(500) .. GetInt(7) .. GetStr(-1) .. SetInt(-1, 3) .. SetStr(1, "x")))lua"));
    EXPECT_EQ(lua.bridge.calls.last(), QStringLiteral("UpdateUI(r|5five hundred001|-1|-1)"));
}

struct ErrorCase {
    const char *code;
    const char *para;
    const char *resultStart;
    const char *resultPart;
};

TEST(LuaEngine, AFailedRunShowsItsErrorForTenSeconds) {
    const ErrorCase cases[] = {
        {"x = = 1", "", "Error :  1:", "unexpected symbol"},
        {"\n\nerror('boom')", "", "Error :  3: boom", ""},
        {"error('boom', 0)", "", "Error:boom", ""},
        {"error({})", "", "Error:(error object is a table value)", ""},
        {"error()", "", "Error:(error object is a nil value)", ""},
        {"local function f() return 1 + f() end f()", "", "Error :  1:", "stack overflow"},
        {"local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 1000) .. i end", "",
         "Error:", "not enough memory"},
        {"NoSuchFunction()", "", "Error :  1:", "attempt to call global 'NoSuchFunction'"},
        // Lua's matcher recurses once per repetition with no limit of its own.
        {"string.find(string.rep('a', 2e5), string.rep('a?', 2e5) .. string.rep('a', 2e5))", "",
         "Error:", "pattern too complex"},
        {"local s = ('x'):rep(10) s:match(('x?'):rep(201))", "", "Error:", "pattern too complex"},
        {"for w in string.gmatch('ab', ('(a)'):rep(101)) do end", "", "Error:",
         "pattern too complex"},
        {"string.gsub('ab', ('.-'):rep(201), '')", "", "Error:", "pattern too complex"},
    };
    for (const ErrorCase &c : cases) {
        LuaRun lua;
        const QString result = lua.run(QString::fromUtf8(c.code), QString::fromUtf8(c.para));
        EXPECT_TRUE(result.startsWith(QString::fromUtf8(c.resultStart))) << result.toStdString();
        EXPECT_TRUE(result.contains(QString::fromUtf8(c.resultPart))) << result.toStdString();
        // value() gives an empty string when nothing was recorded, so a run that showed no error
        // fails this check instead of reading past the end of the list.
        EXPECT_EQ(lua.bridge.calls.value(lua.bridge.calls.size() - 1),
                  QStringLiteral("ShowInfoByMain(") + result + QStringLiteral("|10|status)"));
    }
}

TEST(LuaEngine, WithoutSysModuleEveryTaskFailsAtRequire) {
    LuaRun lua(false);
    const QString result = lua.run(QStringLiteral(R"lua(UpdateUI("Lamp1", "ON"))lua"));
    EXPECT_TRUE(result.startsWith(QStringLiteral("Error :  1: module 'sys' not found")))
        << result.toStdString();
    EXPECT_TRUE(result.contains(lua.bridge.documentPath + QStringLiteral("sys.sla")));
    EXPECT_FALSE(lua.bridge.calls.join(QString()).contains(QStringLiteral("UpdateUI")));
}

TEST(LuaEngine, ARunThatNeverEndsStopsWhenTheProgramEnds) {
    LuaRun lua;
    QString result;
    std::unique_ptr<QThread> worker(
        QThread::create([&] { result = lua.run(QStringLiteral("while true do end")); }));
    worker->start();
    // A failed 200 ms wait shows that the script is still running before ending is set.
    EXPECT_FALSE(worker->wait(200));
    lua.bridge.ending = true;
    // Setting ending must stop the loop within 5 seconds. QThread aborts if it is destroyed while
    // still running, which makes this wait essential.
    ASSERT_TRUE(worker->wait(5000));
    EXPECT_TRUE(result.contains(QStringLiteral("the program is ending"))) << result.toStdString();
}

TEST(LuaEngine, WithoutAUsableLibraryLuaDoesNothingOrSaysWhichEntryIsMissing) {
    TempFolder folder;
    const struct {
        QString file;
        QString result;
    } cases[] = {
        {folder.path(QStringLiteral("Eng2.so")), QString()},
        {folder.write(QStringLiteral("text/Eng2.so"), "not a library"), QString()},
        {QStringLiteral(LUA_STUB_MISSING_ENTRY_FILE),
         QStringLiteral("Cannot load method " MISSING_LUA_ENTRY " from dynamic library.")},
    };
    for (const auto &c : cases) {
        RecordingBridge bridge;
        LuaLibrary library;
        // Each case gets its own LuaLibrary, so a bad file here never touches the shared library
        // that the other tests load.
        LuaEngine engine(bridge, c.file, library);
        EXPECT_EQ(engine.RunLuaScript(QStringLiteral("UpdateUI('Lamp1', 'ON')"), QString()),
                  c.result);
        const QStringList shown = c.result.isEmpty()
                                      ? QStringList()
                                      : QStringList{QStringLiteral("ShowInfoByMain(") + c.result +
                                                    QStringLiteral("|10|status)")};
        // A missing file and a file that is not a library both give an empty result and record no
        // calls. Only the stub without the entry reports an error and shows it with the 10 second
        // delay.
        EXPECT_EQ(bridge.calls, shown) << c.file.toStdString();
    }
}

TEST(LuaEngine, TheLibraryIsLoadedOnceAndEveryRunHasAFreshState) {
    LuaRun lua;
    lua.run(QStringLiteral("Leftover = 'x'"));
    // Leftover reads as nil, so the global set by the first run did not carry over into the
    // second.
    lua.run(QStringLiteral(R"lua(UpdateUI("g", tostring(Leftover)))lua"));
    EXPECT_EQ(lua.bridge.calls.last(), QStringLiteral("UpdateUI(g|nil|-1|-1)"));
    EXPECT_TRUE(LuaLibrary::shared().LuaLibLoaded());
}

} // namespace
