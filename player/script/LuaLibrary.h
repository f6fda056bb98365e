#pragma once

#include <QLibrary>
#include <QMutex>
#include <QString>

#include <array>
#include <cstddef>

// The Lua 5.1 C API, loaded at run time from a shared library and not linked
// in: a panel without the library still runs, and Lua tasks do nothing.
// Every entry point of the API is fetched by its name.
class LuaLibrary {
public:
    static constexpr std::size_t EntryCount = 121;
    // The API's entry names, in the binding's order.
    static const std::array<const char *, EntryCount> &entryNames();

    // "Eng2" and the platform's library suffix, in the given folder.
    static QString defaultFileName(const QString &folder);

    // The one library of the process.
    static LuaLibrary &shared();

    // Loads the file and fetches every entry, once: a positive handle, -1
    // when the file does not exist, -2 when it cannot be loaded. Safe to call
    // from several workers at once.
    int LoadLuaLib(const QString &fileName);
    bool LuaLibLoaded() const;
    // Why the last load failed after the file was opened ("Cannot load
    // method ... from dynamic library."), else empty.
    QString errorString() const;
    // An entry point of the loaded library, or null.
    QFunctionPointer entry(const char *name) const;

private:
    // The entry point; a missing one sets `error` when `raise` is on.
    QFunctionPointer GetProcAddr(const char *name, bool raise, QString *error);

    mutable QMutex m_lock;
    QLibrary m_library;
    std::array<QFunctionPointer, EntryCount> m_entries{};
    bool m_loaded = false;
    QString m_error;
};
