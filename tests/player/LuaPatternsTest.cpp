/*
 * Compares the player's own Lua string pattern functions with those of the real Lua library. Each
 * expression is wrapped by probe and run twice: once in a bare Lua state with the standard
 * libraries, and once through LuaEngine, whose last UpdateUI call the RecordingBridge records. The
 * two texts must match. A separate test runs a pattern with enormous backtracking on a worker
 * thread and expects it to stop once the bridge reports that the program is ending.
 */
#include "script/LuaApi.h"
#include "script/LuaEngine.h"
#include "script/LuaLibrary.h"

#include "Fixture.h"
#include "RecordingBridge.h"
#include "TempFolder.h"

#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Allocator in the shape lua_newstate takes: a zero size frees the block and returns null, and any
// other size reallocates, which also allocates fresh when block is null.
void *allocate(void *, void *block, size_t, size_t size) {
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, size);
}

// What Lua's own string library makes of the expression: "true|result" or
// "false|error without its position".
QString withLuasOwnMatcher(const QString &body) {
    // The shared library is loaded once; a result of zero or less ends the probe with a fixed text
    // instead of a Lua result.
    LuaLibrary &library = LuaLibrary::shared();
    if (library.LoadLuaLib(QStringLiteral(LUA_LIBRARY_FILE)) <= 0)
        return QStringLiteral("no Lua library");
    const LuaApi api = LuaApi::from(library);
    lua_State *L = api.lua_newstate(allocate, nullptr);
    api.luaL_openlibs(L);
    // Prefixing return makes the probe's single expression the chunk's value, which lua_pcall
    // leaves as its one result on top of the stack.
    const QByteArray code = "return " + body.toUtf8();
    QString result;
    // On a load or run failure the error message is on top of the stack instead, so it is read
    // below after this prefix, which the test rejects.
    if (api.luaL_loadstring(L, code.constData()) != 0 || api.lua_pcall(L, 0, 1, 0) != 0)
        result = QStringLiteral("cannot run: ");
    size_t length = 0;
    const char *text = api.lua_tolstring(L, -1, &length);
    result += QString::fromUtf8(text, qsizetype(length));
    api.lua_close(L);
    return result;
}

// The same through the player's engine, whose string functions are ours.
QString withThePlayersMatcher(const QString &body) {
    TempFolder project;
    project.write(QStringLiteral("sys.sla"), fixture(QStringLiteral("lua-host/sys.sla")));
    RecordingBridge bridge;
    bridge.documentPath = project.path() + QLatin1Char('/');
    LuaEngine engine(bridge, QStringLiteral(LUA_LIBRARY_FILE));
    // The body becomes the second argument of UpdateUI, so the recorded call carries the probe's
    // text between the prefix and the fixed tail |-1|-1).
    engine.RunLuaScript(QStringLiteral("UpdateUI('r', ") + body + u')', QString());
    // Only the last recorded call counts; value with index -1 gives an empty text when nothing was
    // recorded, which then fails the prefix check.
    const QString call = bridge.calls.value(bridge.calls.size() - 1);
    const QString prefix = QStringLiteral("UpdateUI(r|");
    // Strips the prefix and the fixed tail to leave the probe text; anything else is reported as a
    // run failure together with the whole recorded call.
    return call.startsWith(prefix)
               ? call.mid(prefix.size()).chopped(QStringLiteral("|-1|-1)").size())
               : QStringLiteral("cannot run: ") + call;
}

// Each expression is run in a protected call; its results (or its error
// without the position) joined into one text.
QString probe(const char *expression) {
    // The probe collects every pcall result and turns each into a string, using table.maxn so nils
    // inside the list are kept. For an error it removes the leading chunk name and line, so both
    // runs give the same words.
    return QStringLiteral("(function() local r = {pcall(function() return %1 end)} "
                          "for i = 1, table.maxn(r) do r[i] = tostring(r[i]) end "
                          "r[2] = r[1] == 'false' and (r[2]:gsub('^[^:]*:%d+: ', '')) or r[2] "
                          "return table.concat(r, '|') end)()")
        .arg(QString::fromUtf8(expression));
}

class SameAsLua : public ::testing::TestWithParam<const char *> {};

TEST_P(SameAsLua, GivesLuasResultsAndErrors) {
    const QString body = probe(GetParam());
    const QString expected = withLuasOwnMatcher(body);
    // A probe that cannot run in real Lua would not exercise the matcher, so the case stops before
    // comparing.
    ASSERT_FALSE(expected.startsWith(QStringLiteral("cannot run"))) << expected.toStdString();
    EXPECT_EQ(withThePlayersMatcher(body), expected) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, SameAsLua,
    ::testing::Values(
        // find: plain, positions, anchors, captures, init from the end.
        "string.find('hello world', 'o w')", "string.find('hello', 'l', -2)",
        "string.find('a.b', '.', 1, true)", "string.find('abc', '', 10)",
        "string.find('abc', '^b')", "string.find('abc', 'c$')", "string.find('a$c', '$c')",
        "string.find('key = value', '(%w+)%s*=%s*(%w+)')", "string.find('abc', '()b()')",
        // match: classes, sets, ranges, negations, frontier, balance, back references.
        "string.match('  x12 ', '%a%d+')", "string.match('2024-12-13', '(%d+)-(%d+)-(%d+)')",
        "string.match('Hello', '[%u][^%u]+')", "string.match('f(a(b)c)d', '%b()')",
        "string.match('THE (quick) fox', '%f[%a]%a+')", "string.match('abcabc', '(abc)%1')",
        "string.match('x=1, y=22', 'y=(%d-)$')", "string.match('aaa', 'a-b')",
        "string.match('[]]', '[]]')", "string.match('a-b', '[a%-]+')",
        "string.match('\\0x\\0', '%z(.)')", "string.match('abc', 'a*?')",
        // gmatch, with empty matches and captures.
        "(function() local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do "
        "t[#t + 1] = k .. v end return table.concat(t, ' ') end)()",
        "(function() local n = 0 for _ in ('abc'):gmatch('x*') do n = n + 1 end return n end)()",
        // gsub: text, captures, %0, %%, function, table, limit, anchor.
        "string.gsub('hello world', 'o', '0')", "string.gsub('abc', '%w', '%0%0')",
        "string.gsub('hello', '(l)(l)', '%2%1%%')", "string.gsub('abc', '', '-')",
        "string.gsub('$x $y', '%$(%w+)', {x = 'one'})",
        "string.gsub('1 2 3', '%d', function(d) return d * 2 end)",
        "string.gsub('aaa', 'a', 'b', 2)", "string.gsub('aaa', '^a', 'b')",
        "string.gsub('abc', 'b', false)",
        // Mistakes, with Lua's words.
        "string.find('a', '%')", "string.find('a', '[a')", "string.match('a', '(a')",
        "string.match('a', 'a)')", "string.match('a', '%1')", "string.match('a', '%b')",
        "string.match('a', '%f')", "string.gsub('a', 'a', '%2')",
        "string.gsub('a', 'a', function() return {} end)", "string.gsub('a', 'a')",
        "string.rep('x', 3):find(('(x)'):rep(33))"),
    [](const ::testing::TestParamInfo<const char *> &info) {
        // Cases are named by index because the expressions hold characters that test names cannot
        // contain.
        return "Case" + std::to_string(info.index);
    });

// A pattern that backtracks for ages is stopped like any other endless run.
TEST(LuaPatterns, AMatchThatWouldTakeAgesEndsWhenTheProgramDoes) {
    TempFolder project;
    project.write(QStringLiteral("sys.sla"), fixture(QStringLiteral("lua-host/sys.sla")));
    RecordingBridge bridge;
    bridge.documentPath = project.path() + QLatin1Char('/');
    LuaEngine engine(bridge, QStringLiteral(LUA_LIBRARY_FILE));
    QString result;
    // The script runs on its own thread because RunLuaScript blocks until the script ends; result
    // is written there and read only after wait returns true.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        // Twenty optional a's followed by 2e5 required a's and a b that never appears forces the
        // matcher through a huge number of alternatives before it could fail.
        result = engine.RunLuaScript(
            QStringLiteral("string.find(string.rep('a', 2e5), string.rep('a?', 20) .. "
                           "string.rep('a', 2e5) .. 'b')"),
            QString());
    }));
    worker->start();
    // Still running after 200 ms shows the match is not finishing on its own.
    EXPECT_FALSE(worker->wait(200));
    // Setting ending is what must stop the script. The test expects it to return within five
    // seconds with an error mentioning that the program is ending.
    bridge.ending = true;
    ASSERT_TRUE(worker->wait(5000));
    EXPECT_TRUE(result.contains(QStringLiteral("the program is ending"))) << result.toStdString();
}

} // namespace
