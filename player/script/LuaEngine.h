#pragma once

#include "ScriptRecords.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <mutex>

class LuaLibrary;
struct LuaApi;
class ScriptBridge;

// Runs Lua code, each piece in a fresh state of its own on the calling
// worker, with the player's function table. The library is loaded on the
// first run; without it Lua code does nothing.
class LuaEngine {
public:
    // A state that asks for more memory than this gets a memory error, so
    // that no script can take the panel down.
    static constexpr std::size_t MemoryCeiling = std::size_t(32) << 20;
    // How long a failed run's message stays in the status line.
    static constexpr int ErrorSeconds = 10;

    // The library comes from `libraryFile` unless `library` already holds one.
    LuaEngine(ScriptBridge &bridge, const QString &libraryFile, LuaLibrary &library);
    LuaEngine(ScriptBridge &bridge, const QString &libraryFile);
    ~LuaEngine();

    // Empty text when the code ran, else what went wrong (also shown).
    QString RunLuaScript(const QString &s, const QString &para);

    ScriptRecords &records() { return m_records; }

    // What runs before every piece of code, on the same line.
    static QString prologue();

private:
    // The library's entries once it is loaded; null while it is not, and
    // then `error` says why when the file was there but unusable.
    const LuaApi *loadedApi(QString *error);
    QString fail(const QString &error);

    ScriptBridge &m_bridge;
    const QString m_libraryFile;
    LuaLibrary &m_library;
    std::once_flag m_apiTaken;
    std::unique_ptr<LuaApi> m_api;
    ScriptRecords m_records;
};
