#include "LuaEngine.h"

#include "LuaApi.h"
#include "LuaFunctions.h"
#include "LuaLibrary.h"
#include "LuaPatterns.h"
#include "ScriptBridge.h"

#include <cstdlib>
#include <limits>

namespace {

// How often, in Lua instructions, a run checks that the program goes on.
constexpr int StopCheckInstructions = 1000;

struct MemoryBudget {
    std::size_t used = 0;
    std::size_t limit = 0;
};

// Lua's allocator with a ceiling: growing beyond it fails, which Lua reports
// as a memory error of the run. Shrinking and freeing always succeed.
void *allocate(void *budgetPointer, void *block, std::size_t oldSize, std::size_t newSize) {
    auto *budget = static_cast<MemoryBudget *>(budgetPointer);
    if (newSize == 0) {
        std::free(block);
        budget->used -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && budget->used - oldSize + newSize > budget->limit)
        return nullptr;
    void *resized = std::realloc(block, newSize);
    if (resized)
        budget->used = budget->used - oldSize + newSize;
    return resized;
}

void stopHook(lua_State *L, lua_Debug *) {
    stopRunWhenEnding(L);
}

// Run protected, so that a memory error here is the run's error and not the
// end of the process.
int prepareState(lua_State *L) {
    const LuaApi &api = LuaRunScope::current().api;
    api.luaL_openlibs(L);
    registerPatternFunctions(api, L);
    LuaRegistAllFuncion(api, L);
    registerSelfValue(api, L);
    api.lua_sethook(L, stopHook, LUA_MASKCOUNT, StopCheckInstructions);
    return 0;
}

QString errorObjectText(const LuaApi &api, lua_State *L) {
    size_t length = 0;
    if (const char *message = api.lua_tolstring(L, -1, &length))
        return QString::fromUtf8(message, qsizetype(length));
    return QStringLiteral("(error object is a %1 value)")
        .arg(QString::fromLatin1(api.lua_typename(L, api.lua_type(L, -1))));
}

// The chunk's name quotes the start of the prologue, so a message that
// names it loses everything up to its first colon.
QString runErrorText(const QString &message) {
    if (message.contains(QLatin1String("GetDocumentPath()")))
        return QStringLiteral("Error :  ") + message.mid(message.indexOf(QLatin1Char(':')) + 1);
    return QStringLiteral("Error:") + message;
}

} // namespace

LuaEngine::LuaEngine(ScriptBridge &bridge, const QString &libraryFile, LuaLibrary &library)
    : m_bridge(bridge), m_libraryFile(libraryFile), m_library(library) {}

LuaEngine::LuaEngine(ScriptBridge &bridge, const QString &libraryFile)
    : LuaEngine(bridge, libraryFile, LuaLibrary::shared()) {}

LuaEngine::~LuaEngine() = default;

const LuaApi *LuaEngine::loadedApi(QString *error) {
    if (m_library.LoadLuaLib(m_libraryFile) < 0) {
        *error = m_library.errorString();
        return nullptr;
    }
    std::call_once(m_apiTaken,
                   [this] { m_api = std::make_unique<LuaApi>(LuaApi::from(m_library)); });
    return m_api.get();
}

QString LuaEngine::prologue() {
    return QStringLiteral(
        "MyLibPath=GetDocumentPath()..\"?.sla;\";package.path=MyLibPath; require(\"sys\");");
}

QString LuaEngine::RunLuaScript(const QString &s, const QString &para) {
    QString loadError;
    const LuaApi *api = loadedApi(&loadError);
    if (!api)
        return loadError.isEmpty() ? QString() : fail(loadError);

    MemoryBudget budget;
    budget.limit = MemoryCeiling;
    lua_State *L = api->lua_newstate(allocate, &budget);
    if (!L)
        return fail(runErrorText(QStringLiteral("not enough memory")));

    const LuaRunContext context{*api, m_bridge, m_records, para};
    const LuaRunScope scope(context);
    const QByteArray code = (prologue() + s).toUtf8();
    int status = api->lua_cpcall(L, prepareState, nullptr);
    if (status == 0)
        status = api->luaL_loadstring(L, code.constData());
    if (status == 0)
        status = api->lua_pcall(L, 0, LUA_MULTRET, 0);
    QString error;
    if (status != 0) {
        // Reading the message may convert it, which must not fail here.
        budget.limit = std::numeric_limits<std::size_t>::max();
        error = runErrorText(errorObjectText(*api, L));
    }
    api->lua_close(L);
    return error.isEmpty() ? error : fail(error);
}

QString LuaEngine::fail(const QString &error) {
    m_bridge.ShowInfoByMain(error, ErrorSeconds, false);
    return error;
}
