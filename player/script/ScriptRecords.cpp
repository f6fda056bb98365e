/*
 * Keeps numbered texts and integers behind one lock per array. store() checks the index, charges
 * the new text's bytes minus those of the text it replaces against a budget, and grows the array
 * past the index; read() gives a default value for any index not held.
 */
#include "ScriptRecords.h"

#include <QMutexLocker>

namespace {
constexpr int GrowthBeyondIndex = 100;
// A script's index must not be able to claim all memory: a panel needs a few
// hundred records, a million is far beyond any project.
constexpr int MaxIndex = 1'000'000;

// Two bytes per UTF-16 unit. Integers cost 0, so their budget of 0 never refuses.
qsizetype bytesOf(const QString &text) {
    return text.size() * qsizetype(sizeof(QChar));
}

qsizetype bytesOf(qint32) {
    return 0;
}
} // namespace

template <class T>
ScriptRecords::Stored ScriptRecords::Records<T>::store(int index, const T &value,
                                                       qsizetype budget) {
    if (index < 0 || index > MaxIndex)
        return Stored::BadIndex;
    QMutexLocker locker(&lock);
    const qsizetype replaced = index < values.size() ? bytesOf(values[index]) : 0;
    // With 30 MB held, replacing a 1 MB text by a 3 MB one gives exactly 32 MB, which still fits,
    // since only going over is refused.
    if (bytes - replaced + bytesOf(value) > budget)
        return Stored::BudgetFull;
    // Grows to index + 100, so the next stores just past it need no new resize.
    if (index >= values.size())
        values.resize(qsizetype(index) + GrowthBeyondIndex);
    values[index] = value;
    bytes += bytesOf(value) - replaced;
    return Stored::Yes;
}

template <class T> T ScriptRecords::Records<T>::read(int index) const {
    QMutexLocker locker(&lock);
    return index >= 0 && index < values.size() ? values[index] : T();
}

ScriptRecords::Stored ScriptRecords::Lua_SaveStrRecord(int index, const QString &value) {
    return Lua_StrRecord.store(index, value, TextBudgetBytes);
}

bool ScriptRecords::Lua_SaveIntRecord(int index, qint32 value) {
    return Lua_intRecord.store(index, value, 0) == Stored::Yes;
}

QString ScriptRecords::Lua_GetStrRecord(int index) const {
    return Lua_StrRecord.read(index);
}

qint32 ScriptRecords::Lua_GetIntRecord(int index) const {
    return Lua_intRecord.read(index);
}
