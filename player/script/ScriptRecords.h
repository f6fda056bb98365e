#pragma once

#include <QMutex>
#include <QString>
#include <QVector>

// Numbered texts and integers that scripts keep across runs, shared by every
// worker for the life of the process and never saved. Each array has its
// own lock; storing beyond the end grows it to the index plus 100.
class ScriptRecords {
public:
    // False, storing nothing, for a negative index or one beyond a million.
    bool Lua_SaveStrRecord(int index, const QString &value);
    bool Lua_SaveIntRecord(int index, qint32 value);
    // Empty or 0 for an index never stored.
    QString Lua_GetStrRecord(int index) const;
    qint32 Lua_GetIntRecord(int index) const;

private:
    template <class T> struct Records {
        mutable QMutex lock;
        QVector<T> values;

        bool store(int index, const T &value);
        T read(int index) const;
    };

    Records<QString> Lua_StrRecord;
    Records<qint32> Lua_intRecord;
};
