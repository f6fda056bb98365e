#include "ScriptRecords.h"

#include <QMutexLocker>

namespace {
constexpr int GrowthBeyondIndex = 100;
// A script's index must not be able to claim all memory: a panel needs a few
// hundred records, a million is far beyond any project.
constexpr int MaxIndex = 1'000'000;
} // namespace

template <class T> bool ScriptRecords::Records<T>::store(int index, const T &value) {
    if (index < 0 || index > MaxIndex)
        return false;
    QMutexLocker locker(&lock);
    if (index >= values.size())
        values.resize(qsizetype(index) + GrowthBeyondIndex);
    values[index] = value;
    return true;
}

template <class T> T ScriptRecords::Records<T>::read(int index) const {
    QMutexLocker locker(&lock);
    return index >= 0 && index < values.size() ? values[index] : T();
}

bool ScriptRecords::Lua_SaveStrRecord(int index, const QString &value) {
    return Lua_StrRecord.store(index, value);
}

bool ScriptRecords::Lua_SaveIntRecord(int index, qint32 value) {
    return Lua_intRecord.store(index, value);
}

QString ScriptRecords::Lua_GetStrRecord(int index) const {
    return Lua_StrRecord.read(index);
}

qint32 ScriptRecords::Lua_GetIntRecord(int index) const {
    return Lua_intRecord.read(index);
}
