/*
 * Checks LuaLibrary, which loads a Lua shared library at run time and hands out its entry points
 * by name. A real library must give every listed entry and a working state. A missing file, a file
 * that is not a library, or one lacking an entry leaves Lua off with a negative result. It also
 * checks the default path built from an executable's folder.
 */
#include "script/LuaLibrary.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

using NewState = void *(*)();
using CloseState = void (*)(void *);
using GetTop = int (*)(void *);

TEST(LuaLibrary, TheRealLibraryGivesEveryEntryOfTheApi) {
    LuaLibrary lua;
    ASSERT_GT(lua.LoadLuaLib(QStringLiteral(LUA_LIBRARY_FILE)), 0)
        << lua.errorString().toStdString();
    EXPECT_TRUE(lua.LuaLibLoaded());
    for (const char *name : LuaLibrary::entryNames())
        EXPECT_NE(lua.entry(name), nullptr) << name;
    EXPECT_EQ(lua.entry("no_such_entry"), nullptr);

    // The entries are raw addresses. Casting them to these signatures, then creating, querying and
    // closing a state, shows they work as functions and are not only found symbols.
    const auto newState = reinterpret_cast<NewState>(lua.entry("luaL_newstate"));
    const auto getTop = reinterpret_cast<GetTop>(lua.entry("lua_gettop"));
    const auto close = reinterpret_cast<CloseState>(lua.entry("lua_close"));
    void *state = newState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(getTop(state), 0);
    close(state);

    // Once a library is loaded, a later LoadLuaLib with a path that does not exist still returns a
    // positive result, so the first library stays in use.
    EXPECT_GT(lua.LoadLuaLib(QStringLiteral("/nowhere/Eng2.so")), 0) << "loaded once a process";
}

TEST(LuaLibrary, AMissingOrUnusableFileLeavesLuaOff) {
    TempFolder folder;
    // Expected results are -1 for a file that does not exist and -2 for one that cannot be used;
    // an error text is set only when a library loads but lacks an entry.
    const struct {
        QString file;
        int result;
        QString error;
    } cases[] = {
        {folder.path(QStringLiteral("Eng2.so")), -1, QString()},
        {folder.write(QStringLiteral("text/Eng2.so"), "not a library"), -2, QString()},
        {QStringLiteral(LUA_STUB_MISSING_ENTRY_FILE), -2,
         QStringLiteral("Cannot load method " MISSING_LUA_ENTRY " from dynamic library.")},
    };
    for (const auto &c : cases) {
        LuaLibrary lua;
        EXPECT_EQ(lua.LoadLuaLib(c.file), c.result) << c.file.toStdString();
        EXPECT_FALSE(lua.LuaLibLoaded());
        EXPECT_EQ(lua.errorString(), c.error);
        EXPECT_EQ(lua.entry("lua_close"), nullptr);
    }
}

TEST(LuaLibrary, TheLibraryIsEng2BesideTheExecutable) {
    const QString name = LuaLibrary::defaultFileName(QStringLiteral("/opt/panelo"));
    EXPECT_TRUE(name.startsWith(QStringLiteral("/opt/panelo/Eng2."))) << name.toStdString();
}

} // namespace
