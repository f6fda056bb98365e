/*
 * Wraps the string table's four matching functions in C closures that each keep the original
 * function as upvalue 1. A call counts the pattern's repetition and capture characters, raising
 * "pattern too complex" above the limit. Otherwise it puts the original under the arguments, calls
 * it and returns all of its results.
 */
#include "LuaPatternGuard.h"

#include "LuaFunctions.h"

#include <algorithm>

namespace {

const char TooComplex[] = "pattern too complex";

bool nestsWhenMatched(char c) {
    return c == '?' || c == '*' || c == '+' || c == '-' || c == '(' || c == ')';
}

// No C++ object may live here: a Lua error leaves by longjmp.
template <bool MayBePlain> int guardedMatch(lua_State *L) {
    const LuaApi &api = LuaRunScope::current().api;
    // A string.find call with a true fourth argument searches plainly, so its pattern is not
    // checked; a pattern that is neither string nor number gives null here, and the original
    // reports the argument error.
    const bool plain = MayBePlain && api.lua_toboolean(L, 4) != 0;
    size_t length = 0;
    const char *pattern = plain ? nullptr : api.lua_tolstring(L, 2, &length);
    if (pattern && isPatternTooComplex(pattern, length)) {
        api.lua_pushlstring(L, TooComplex, sizeof TooComplex - 1);
        return api.lua_error(L);
    }
    api.lua_pushvalue(L, lua_upvalueindex(1));
    api.lua_insert(L, 1);
    api.lua_call(L, api.lua_gettop(L) - 1, LUA_MULTRET);
    return api.lua_gettop(L);
}

void wrap(const LuaApi &api, lua_State *L, const char *name, lua_CFunction guard) {
    api.lua_getfield(L, -1, name);
    api.lua_pushcclosure(L, guard, 1);
    api.lua_setfield(L, -2, name);
}

} // namespace

bool isPatternTooComplex(const char *pattern, std::size_t length) {
    return std::count_if(pattern, pattern + length, nestsWhenMatched) > MaxPatternItems;
}

void guardPatternFunctions(const LuaApi &api, lua_State *L) {
    api.lua_getfield(L, LUA_GLOBALSINDEX, "string");
    wrap(api, L, "find", guardedMatch<true>);
    wrap(api, L, "match", guardedMatch<false>);
    wrap(api, L, "gmatch", guardedMatch<false>);
    wrap(api, L, "gsub", guardedMatch<false>);
    api.lua_settop(L, -2);
}
