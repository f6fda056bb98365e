#pragma once

#include "LuaApi.h"

#include <QString>
#include <QStringList>

class ScriptBridge;
class ScriptRecords;

// What the player's Lua functions work with during one run on this thread.
struct LuaRunContext {
    const LuaApi &api;
    ScriptBridge &bridge;
    ScriptRecords &records;
    // The run's parameter string: handed to Lua as a value, never as code.
    const QString &para;
};

// Makes a run's context the current one of this thread while it lives.
class LuaRunScope {
public:
    explicit LuaRunScope(const LuaRunContext &context);
    ~LuaRunScope();
    LuaRunScope(const LuaRunScope &) = delete;
    LuaRunScope &operator=(const LuaRunScope &) = delete;

    // The context of the run on this thread.
    static const LuaRunContext &current();

private:
    const LuaRunContext *m_previous;
};

// Registers the player's function table as globals of the state, for runs
// made within a LuaRunScope.
void LuaRegistAllFuncion(const LuaApi &api, lua_State *L);
// Registers GetSelfVal, which sets the global Val to the run's parameter
// string and returns it.
void registerSelfValue(const LuaApi &api, lua_State *L);

// The names of every global function the player gives Lua code, spellings
// of the same function included.
QStringList luaGlobalNames();

// Ends the run with an error when the program is ending.
void stopRunWhenEnding(lua_State *L);
