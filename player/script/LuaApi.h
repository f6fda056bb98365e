/*
 * Declares the typed table of Lua entry points that the host calls. A single list,
 * PANELO_LUA_ENTRIES, is expanded twice: here into one member per name, and in LuaApi::from into
 * one lookup per name. A name added to the list therefore gets both its member and its lookup with
 * no other change. Code that needs a Lua function missing from the list has to add it here before
 * calling it through LuaApi.
 */
#pragma once

// Only the types and declarations of the Lua headers are used: the library
// is never linked, and every call goes through a pointer fetched by name.
// The headers' convenience macros (lua_pop, lua_tostring, luaL_dostring…)
// would call the linked functions and must not be used.
#include <lua.hpp>

class LuaLibrary;

// The entries of the loaded Lua library that the host calls, typed.
#define PANELO_LUA_ENTRIES(ENTRY)                                                                  \
    ENTRY(lua_newstate)                                                                            \
    ENTRY(lua_close)                                                                               \
    ENTRY(lua_gettop)                                                                              \
    ENTRY(lua_settop)                                                                              \
    ENTRY(lua_type)                                                                                \
    ENTRY(lua_typename)                                                                            \
    ENTRY(lua_tolstring)                                                                           \
    ENTRY(lua_tointeger)                                                                           \
    ENTRY(lua_tonumber)                                                                            \
    ENTRY(lua_toboolean)                                                                           \
    ENTRY(lua_pushlstring)                                                                         \
    ENTRY(lua_pushinteger)                                                                         \
    ENTRY(lua_pushnumber)                                                                          \
    ENTRY(lua_pushboolean)                                                                         \
    ENTRY(lua_pushvalue)                                                                           \
    ENTRY(lua_insert)                                                                              \
    ENTRY(lua_getfield)                                                                            \
    ENTRY(lua_call)                                                                                \
    ENTRY(lua_pushcclosure)                                                                        \
    ENTRY(lua_setfield)                                                                            \
    ENTRY(lua_cpcall)                                                                              \
    ENTRY(lua_pcall)                                                                               \
    ENTRY(lua_error)                                                                               \
    ENTRY(lua_sethook)                                                                             \
    ENTRY(lua_pushnil)                                                                             \
    ENTRY(lua_replace)                                                                             \
    ENTRY(lua_gettable)                                                                            \
    ENTRY(luaL_openlibs)                                                                           \
    ENTRY(luaL_loadstring)                                                                         \
    ENTRY(luaL_checklstring)                                                                       \
    ENTRY(luaL_optinteger)                                                                         \
    ENTRY(luaL_checkstack)                                                                         \
    ENTRY(luaL_error)                                                                              \
    ENTRY(luaL_argerror)                                                                           \
    ENTRY(luaL_buffinit)                                                                           \
    ENTRY(luaL_addlstring)                                                                         \
    ENTRY(luaL_addvalue)                                                                           \
    ENTRY(luaL_pushresult)

// One pointer per listed entry, each null in a default-constructed value. LuaEngine keeps the
// filled table for the engine's life and passes it to every call through the run context.
struct LuaApi {
// decltype(&::name) takes the exact pointer type from the header's declaration, so lua_gettop
// becomes a member of type int (*)(lua_State *) and a call through it checks its arguments as a
// direct call would.
#define PANELO_LUA_MEMBER(name) decltype(&::name) name = nullptr;
    // Expanding the list here gives the members in list order, all starting as nullptr.
    PANELO_LUA_ENTRIES(PANELO_LUA_MEMBER)
#undef PANELO_LUA_MEMBER

    // The entries of a loaded library.
    static LuaApi from(const LuaLibrary &library);
};
