/*
 * Fills each LuaApi member by looking up its own name in the loaded library and casting the
 * address to that member's type.
 */
#include "LuaApi.h"

#include "LuaLibrary.h"

LuaApi LuaApi::from(const LuaLibrary &library) {
    LuaApi api;
#define PANELO_LUA_FETCH(name)                                                                     \
    api.name = reinterpret_cast<decltype(api.name)>(library.entry(#name));
    PANELO_LUA_ENTRIES(PANELO_LUA_FETCH)
#undef PANELO_LUA_FETCH
    return api;
}
