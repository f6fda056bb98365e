#pragma once

#include "LuaApi.h"

#include <cstddef>

// Lua 5.1 matches patterns by recursion on the C stack, one level for each
// repetition or capture, with no limit of its own: one long pattern would
// overflow a worker's stack and take the panel down. The string functions
// that match are wrapped so that such a pattern is a Lua error instead.
inline constexpr int MaxPatternItems = 200;

// True when matching the pattern could nest deeper than MaxPatternItems.
bool isPatternTooComplex(const char *pattern, std::size_t length);

// Wraps string.find, string.match, string.gmatch and string.gsub of the
// state; the calls go on to the originals once the pattern is checked.
// For runs made within a LuaRunScope.
void guardPatternFunctions(const LuaApi &api, lua_State *L);
