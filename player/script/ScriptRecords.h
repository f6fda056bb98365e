#pragma once

#include <QMutex>
#include <QString>
#include <QVector>

// Numbered texts and integers that scripts keep across runs, shared by every
// worker for the life of the process and never saved. Each array has its
// own lock; storing beyond the end grows it to the index plus 100. The
// texts share one budget, as a Lua run's own memory has a ceiling.
class ScriptRecords {
public:
    static constexpr qsizetype TextBudgetBytes = qsizetype(32) << 20;

    enum class Stored { Yes, BadIndex, BudgetFull };

    // Stores nothing for a negative index, one beyond a million, or a text
    // that would take the texts past their budget.
    Stored Lua_SaveStrRecord(int index, const QString &value);
    bool Lua_SaveIntRecord(int index, qint32 value);
    // Empty or 0 for an index never stored.
    QString Lua_GetStrRecord(int index) const;
    qint32 Lua_GetIntRecord(int index) const;

private:
    template <class T> struct Records {
        mutable QMutex lock;
        QVector<T> values;
        qsizetype bytes = 0;

        Stored store(int index, const T &value, qsizetype budget);
        T read(int index) const;
    };

    Records<QString> Lua_StrRecord;
    Records<qint32> Lua_intRecord;
};
