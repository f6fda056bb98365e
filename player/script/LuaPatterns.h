#pragma once

#include "LuaApi.h"

#include <cstddef>

// string.find, string.match, string.gmatch and string.gsub of the player's
// Lua, matched by our own pattern matcher: the same results and errors as
// Lua 5.1's, but a pattern that would nest too deeply or take too long is a
// Lua error, and a match in progress ends when the program does.
inline constexpr int MaxPatternItems = 200;

// True when matching the pattern could nest deeper than MaxPatternItems.
bool isPatternTooComplex(const char *pattern, std::size_t length);

// For runs made within a LuaRunScope.
void registerPatternFunctions(const LuaApi &api, lua_State *L);
