// Lua code as a panel receives it from pages and the controller: the input
// up to the first NUL character is the code, the rest its parameter string.
// It runs in the real Lua library with the player's function table, on a
// bridge that records what it asks for, within a small time budget.
#include "BoundedBridge.h"
#include "FuzzInput.h"
#include "ScratchProject.h"

#include "script/LuaEngine.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr int RunBudgetMs = 200;

// Generated code must not reach the machine: no files, no processes, no
// exit, no native modules. Panels' own scripts keep all of these.
const QString Sandbox =
    QStringLiteral("for _, name in ipairs({'os', 'io', 'debug'}) do _G[name] = nil; "
                   "package.loaded[name] = nil end "
                   "package.loadlib = nil; package.loaders[3] = nil; package.loaders[4] = nil; "
                   "package.cpath = ''; dofile = nil; loadfile = nil; ");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const ScratchProject project = [] {
        ScratchProject scratch;
        scratch.write(QStringLiteral("sys.sla"), "function Twice(t) return t .. t end\n");
        return scratch;
    }();
    const QString input = inputText(data, size);
    const qsizetype end = input.indexOf(QChar(0));
    BoundedBridge bridge(RunBudgetMs);
    bridge.documentPath = project.root();
    LuaEngine engine(bridge, QStringLiteral(LUA_LIBRARY_FILE));
    engine.RunLuaScript(Sandbox + input.left(end), end < 0 ? QString() : input.mid(end + 1));
    return 0;
}
