/*
 * Replaces string.find, string.match, string.gmatch and string.gsub of a Lua state with C
 * functions that match through pattern::Matcher. The matcher reports a malformed pattern, too deep
 * a nesting or a stopping run by throwing. tryAt catches these in its own frame and turns them
 * into an Outcome, and raiseFailure raises the Lua error only afterwards, once the exception is
 * finished. Each function reads its LuaApi through LuaRunScope::current.
 */
#include "LuaPatterns.h"

#include "LuaFunctions.h"
#include "PatternMatcher.h"
#include "ScriptBridge.h"

#include <algorithm>
#include <cctype>
#include <cstring>

// Lua errors leave these functions by longjmp: no C++ object with a
// destructor may be alive where one is raised.
namespace {

const char TooComplex[] = "pattern too complex";
// find searches plainly when the pattern holds none of these characters, since it can then only
// match itself.
const char Specials[] = "^$*+?.([%-";

bool nestsWhenMatched(char c) {
    return c == '?' || c == '*' || c == '+' || c == '-' || c == '(' || c == ')';
}

// Handed to each Matcher as its stop check; its pointer argument is the null from matcherFor and
// goes unused.
bool runIsEnding(const void *) {
    return LuaRunScope::current().bridge.stopping();
}

const LuaApi &api() {
    return LuaRunScope::current().api;
}

int raiseTooComplex(lua_State *L) {
    api().lua_pushlstring(L, TooComplex, sizeof TooComplex - 1);
    return api().lua_error(L);
}

enum class Outcome { Matched, None, Malformed, TooComplex, Stopped };

// One try of the pattern at `s`; `end` is where a match ends.
Outcome tryAt(pattern::Matcher &ms, const char *s, const char *p, const char *&end,
              const char *&malformed) {
    try {
        // Resets the capture count, so captures left by a failed try at an earlier position do not
        // show up in this try's results.
        ms.level = 0;
        end = ms.match(s, p);
        return end ? Outcome::Matched : Outcome::None;
    } catch (const pattern::Malformed &mistake) {
        malformed = mistake.message;
        return Outcome::Malformed;
    } catch (const pattern::TooComplex &) {
        return Outcome::TooComplex;
    } catch (const pattern::Stopped &) {
        return Outcome::Stopped;
    }
}

// Raises in Lua what made a try fail; returns for a try that matched or not.
void raiseFailure(lua_State *L, Outcome outcome, const char *malformed) {
    // Malformed and TooComplex leave by a Lua error; Matched and None return at once, so the
    // caller can go on.
    switch (outcome) {
    case Outcome::Malformed:
        api().luaL_error(L, "%s", malformed);
        break;
    case Outcome::TooComplex:
        raiseTooComplex(L);
        break;
    case Outcome::Stopped:
        stopRunWhenEnding(L);
        break;
    default:
        break;
    }
}

pattern::Matcher matcherFor(const char *s, size_t ls, const char *p, size_t lp) {
    return pattern::Matcher(s, ls, p, lp, runIsEnding, nullptr);
}

void pushOneCapture(lua_State *L, const pattern::Matcher &ms, int i, const char *s, const char *e) {
    // An index past the recorded captures is valid only as 0, the whole match: "a+" on "xaay"
    // records no captures, so index 0 gives "aa".
    if (i >= ms.level) {
        if (i != 0)
            api().luaL_error(L, "invalid capture index");
        api().lua_pushlstring(L, s, size_t(e - s));
        return;
    }
    const std::ptrdiff_t length = ms.capture[i].len;
    if (length == pattern::CapUnfinished)
        api().luaL_error(L, "unfinished capture");
    // A position capture "()" gives its 1-based offset, so one taken at the subject's fourth byte
    // pushes 4.
    if (length == pattern::CapPosition)
        api().lua_pushinteger(L, ms.capture[i].init - ms.subject() + 1);
    else
        api().lua_pushlstring(L, ms.capture[i].init, size_t(length));
}

int pushCaptures(lua_State *L, const pattern::Matcher &ms, const char *s, const char *e) {
    // With no captures, match and gmatch pass s and get the whole match as one value, while find
    // passes null and gets none: find("hello", "l+") returns only 3 and 4.
    const int levels = ms.level == 0 && s ? 1 : ms.level;
    api().luaL_checkstack(L, levels, "too many captures");
    for (int i = 0; i < levels; ++i)
        pushOneCapture(L, ms, i, s, e);
    return levels;
}

// A position from the end when negative, as Lua counts them.
std::ptrdiff_t relativePosition(lua_Integer position, size_t length) {
    // With length 5, -1 becomes 5 and -10 becomes 0.
    if (position < 0)
        position += lua_Integer(length) + 1;
    return position >= 0 ? std::ptrdiff_t(position) : 0;
}

const char *findPlain(const char *s1, size_t l1, const char *s2, size_t l2) {
    // An empty needle is found where the search starts, so find("abc", "") returns 1 and 0.
    if (l2 == 0)
        return s1;
    if (l2 > l1)
        return nullptr;
    // One past the last start where the needle still fits. For "abcabc" and "ca", memchr finds the
    // 'c' at offset 2, the next byte matches, and offset 2 is returned.
    const char *end = s1 + (l1 - l2) + 1;
    for (const char *at = s1; at < end; ++at) {
        at = static_cast<const char *>(std::memchr(at, *s2, size_t(end - at)));
        if (!at)
            return nullptr;
        if (std::memcmp(at + 1, s2 + 1, l2 - 1) == 0)
            return at;
    }
    return nullptr;
}

int findOrMatch(lua_State *L, bool find) {
    size_t ls = 0;
    size_t lp = 0;
    const char *s = api().luaL_checklstring(L, 1, &ls);
    const char *p = api().luaL_checklstring(L, 2, &lp);
    // Lua's 1-based start becomes a 0-based offset, clamped so that a start past the end searches
    // only the empty tail: init 3 on "hello" starts at offset 2.
    std::ptrdiff_t init = relativePosition(api().luaL_optinteger(L, 3, 1), ls) - 1;
    init = std::clamp<std::ptrdiff_t>(init, 0, std::ptrdiff_t(ls));
    if (find && (api().lua_toboolean(L, 4) || !std::strpbrk(p, Specials))) {
        if (const char *at = findPlain(s + init, ls - size_t(init), p, lp)) {
            api().lua_pushinteger(L, at - s + 1);
            api().lua_pushinteger(L, at - s + lua_Integer(lp));
            return 2;
        }
    } else {
        if (isPatternTooComplex(p, lp))
            return raiseTooComplex(L);
        pattern::Matcher ms = matcherFor(s, ls, p, lp);
        const bool anchor = *p == '^';
        if (anchor)
            ++p;
        const char *s1 = s + init;
        do {
            const char *e = nullptr;
            const char *malformed = nullptr;
            const Outcome outcome = tryAt(ms, s1, p, e, malformed);
            if (outcome == Outcome::Matched) {
                if (!find)
                    return pushCaptures(L, ms, s1, e);
                api().lua_pushinteger(L, s1 - s + 1);
                // e - s is the 1-based last byte of the match, so an empty match at offset k
                // returns k+1 and k.
                api().lua_pushinteger(L, e - s);
                return pushCaptures(L, ms, nullptr, nullptr) + 2;
            }
            raiseFailure(L, outcome, malformed);
        } while (s1++ < ms.subjectEnd() && !anchor);
    }
    api().lua_pushnil(L);
    return 1;
}

int find(lua_State *L) {
    return findOrMatch(L, true);
}

int match(lua_State *L) {
    return findOrMatch(L, false);
}

int gmatchNext(lua_State *L) {
    size_t ls = 0;
    size_t lp = 0;
    // The upvalues are the subject, the pattern and the offset where the next search starts, which
    // each successful call moves on.
    const char *s = api().lua_tolstring(L, lua_upvalueindex(1), &ls);
    const char *p = api().lua_tolstring(L, lua_upvalueindex(2), &lp);
    pattern::Matcher ms = matcherFor(s, ls, p, lp);
    for (const char *src = s + api().lua_tointeger(L, lua_upvalueindex(3)); src <= ms.subjectEnd();
         ++src) {
        const char *e = nullptr;
        const char *malformed = nullptr;
        const Outcome outcome = tryAt(ms, src, p, e, malformed);
        if (outcome == Outcome::Matched) {
            // An empty match goes on at least one further.
            api().lua_pushinteger(L, e - s + (e == src ? 1 : 0));
            api().lua_replace(L, lua_upvalueindex(3));
            return pushCaptures(L, ms, src, e);
        }
        raiseFailure(L, outcome, malformed);
    }
    return 0;
}

int gmatch(lua_State *L) {
    size_t lp = 0;
    api().luaL_checklstring(L, 1, nullptr);
    const char *p = api().luaL_checklstring(L, 2, &lp);
    if (isPatternTooComplex(p, lp))
        return raiseTooComplex(L);
    // Dropping any further arguments leaves exactly the subject, the pattern and the start offset
    // 0 as the closure's three upvalues.
    api().lua_settop(L, 2);
    api().lua_pushinteger(L, 0);
    api().lua_pushcclosure(L, gmatchNext, 3);
    return 1;
}

// The replacement text with its "%0" to "%9" and "%%".
void addText(lua_State *L, luaL_Buffer &b, const pattern::Matcher &ms, const char *s,
             const char *e) {
    size_t length = 0;
    const char *text = api().lua_tolstring(L, 3, &length);
    // A '%' followed by a non-digit adds that character, so "%%" gives one '%'; a '%' at the very
    // end adds nothing.
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != '%') {
            api().luaL_addlstring(&b, text + i, 1);
            continue;
        }
        ++i;
        if (i >= length || !std::isdigit(static_cast<unsigned char>(text[i]))) {
            if (i < length)
                api().luaL_addlstring(&b, text + i, 1);
        } else if (text[i] == '0') {
            api().luaL_addlstring(&b, s, size_t(e - s));
        } else {
            // "%1" to "%9" name capture indexes 0 to 8; with no captures, "%1" reaches index 0 and
            // gives the whole match.
            pushOneCapture(L, ms, text[i] - '1', s, e);
            api().luaL_addvalue(&b);
        }
    }
}

void addReplacement(lua_State *L, luaL_Buffer &b, const pattern::Matcher &ms, const char *s,
                    const char *e) {
    // Numbers and strings are used as text; a function is called with the captures, and a table is
    // indexed by the first capture or the whole match.
    const int kind = api().lua_type(L, 3);
    if (kind == LUA_TNUMBER || kind == LUA_TSTRING) {
        addText(L, b, ms, s, e);
        return;
    }
    if (kind == LUA_TFUNCTION) {
        api().lua_pushvalue(L, 3);
        const int captures = pushCaptures(L, ms, s, e);
        api().lua_call(L, captures, 1);
    } else {
        pushOneCapture(L, ms, 0, s, e);
        api().lua_gettable(L, 3);
    }
    // A false or nil result keeps the matched text; a result of any type other than string or
    // number is an error.
    if (!api().lua_toboolean(L, -1)) {
        api().lua_settop(L, -2);
        api().lua_pushlstring(L, s, size_t(e - s));
    } else if (const int got = api().lua_type(L, -1); got != LUA_TSTRING && got != LUA_TNUMBER) {
        api().luaL_error(L, "invalid replacement value (a %s)", api().lua_typename(L, got));
    }
    api().luaL_addvalue(&b);
}

int gsub(lua_State *L) {
    size_t ls = 0;
    size_t lp = 0;
    const char *src = api().luaL_checklstring(L, 1, &ls);
    const char *p = api().luaL_checklstring(L, 2, &lp);
    const int kind = api().lua_type(L, 3);
    // One more than the subject's length is at least the most matches a subject can give, one at
    // each offset including its end, so the default sets no limit.
    const lua_Integer most = api().luaL_optinteger(L, 4, lua_Integer(ls) + 1);
    if (kind != LUA_TNUMBER && kind != LUA_TSTRING && kind != LUA_TFUNCTION && kind != LUA_TTABLE)
        return api().luaL_argerror(L, 3, "string/function/table expected");
    if (isPatternTooComplex(p, lp))
        return raiseTooComplex(L);
    pattern::Matcher ms = matcherFor(src, ls, p, lp);
    const bool anchor = *p == '^';
    if (anchor)
        ++p;
    luaL_Buffer b;
    api().luaL_buffinit(L, &b);
    lua_Integer count = 0;
    while (count < most) {
        const char *e = nullptr;
        const char *malformed = nullptr;
        const Outcome outcome = tryAt(ms, src, p, e, malformed);
        raiseFailure(L, outcome, malformed);
        if (outcome == Outcome::Matched) {
            ++count;
            addReplacement(L, b, ms, src, e);
        }
        // A non-empty match jumps past itself; otherwise one byte is copied and the search moves
        // on, stopping at the end. gsub("abc", "x*", "-") gives "-a-b-c-" and 4.
        if (e && e > src)
            src = e;
        else if (src < ms.subjectEnd())
            api().luaL_addlstring(&b, src++, 1);
        else
            break;
        if (anchor)
            break;
    }
    api().luaL_addlstring(&b, src, size_t(ms.subjectEnd() - src));
    api().luaL_pushresult(&b);
    api().lua_pushinteger(L, count);
    return 2;
}

} // namespace

bool isPatternTooComplex(const char *pattern, std::size_t length) {
    return std::count_if(pattern, pattern + length, nestsWhenMatched) > MaxPatternItems;
}

void registerPatternFunctions(const LuaApi &api, lua_State *L) {
    api.lua_getfield(L, LUA_GLOBALSINDEX, "string");
    const struct {
        const char *name;
        lua_CFunction function;
    } functions[] = {{"find", find}, {"match", match}, {"gmatch", gmatch}, {"gsub", gsub}};
    for (const auto &entry : functions) {
        api.lua_pushcclosure(L, entry.function, 0);
        api.lua_setfield(L, -2, entry.name);
    }
    api.lua_settop(L, -2);
}
