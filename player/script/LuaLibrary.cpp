/*
 * Loads the Lua shared library once per process and keeps one function pointer per API entry, all
 * behind one mutex. LoadLuaLib resolves the names of entryNames into m_entries in the same order,
 * so entry() finds a name's index in that list and returns the pointer at that index. A missing
 * entry unloads the library and empties the table again.
 */
#include "LuaLibrary.h"

#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>
#include <cstring>

namespace {

// Results of LoadLuaLib; once a load has succeeded, later calls return Loaded at once and ignore
// the file name they are given.
constexpr int NoFile = -1;
constexpr int NotLoadable = -2;
constexpr int Loaded = 1;

} // namespace

const std::array<const char *, LuaLibrary::EntryCount> &LuaLibrary::entryNames() {
    static const std::array<const char *, EntryCount> names = {
#include "LuaEntryNames.inc"
    };
    return names;
}

QString LuaLibrary::defaultFileName(const QString &folder) {
#if defined(Q_OS_WIN)
    const QLatin1String suffix(".dll");
#elif defined(Q_OS_MACOS)
    const QLatin1String suffix(".dylib");
#else
    const QLatin1String suffix(".so");
#endif
    return folder + QStringLiteral("/Eng2") + suffix;
}

LuaLibrary &LuaLibrary::shared() {
    static LuaLibrary library;
    return library;
}

int LuaLibrary::LoadLuaLib(const QString &fileName) {
    QMutexLocker lock(&m_lock);
    if (m_loaded)
        return Loaded;
    if (!QFileInfo(fileName).isFile())
        return NoFile;
    m_library.setFileName(fileName);
    if (!m_library.load())
        return NotLoadable;
    // Only the entry fetch below fills m_error, and the first missing name stops the loop, so the
    // message names at most one entry.
    m_error.clear();
    for (std::size_t i = 0; i < EntryCount; ++i) {
        m_entries[i] = GetProcAddr(entryNames()[i], true, &m_error);
        if (!m_entries[i]) {
            m_library.unload();
            m_entries.fill(nullptr);
            return NotLoadable;
        }
    }
    m_loaded = true;
    return Loaded;
}

bool LuaLibrary::LuaLibLoaded() const {
    QMutexLocker lock(&m_lock);
    return m_loaded;
}

QString LuaLibrary::errorString() const {
    QMutexLocker lock(&m_lock);
    return m_error;
}

QFunctionPointer LuaLibrary::GetProcAddr(const char *name, bool raise, QString *error) {
    const QFunctionPointer found = m_library.resolve(name);
    if (!found && raise)
        *error = QStringLiteral("Cannot load method ") + QString::fromLatin1(name) +
                 QStringLiteral(" from dynamic library.");
    return found;
}

QFunctionPointer LuaLibrary::entry(const char *name) const {
    QMutexLocker lock(&m_lock);
    const auto &names = entryNames();
    const auto found = std::find_if(names.begin(), names.end(),
                                    [name](const char *n) { return std::strcmp(n, name) == 0; });
    return found == names.end() ? nullptr : m_entries[std::size_t(found - names.begin())];
}
