#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

// The process-wide list of key=value lines shared by scripts and two-state
// objects. Keys are compared without regard to case; an empty value removes
// the key's line. Safe to use from any thread.
class KeyValueStore {
public:
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    // The lines in their order, as key=value.
    QStringList lines() const;

    // The file of a named store: "user." + name + ".kv" in the folder.
    static QString fileFor(const QString &folder, const QString &name);
    // Writes every line, each ended by CR LF, in UTF-8; the file is replaced
    // whole or left as it was. False (and `error` says why) when it cannot be.
    bool saveTo(const QString &filePath, QString *error = nullptr) const;
    // Replaces the lines by the file's; false, with the lines unchanged, when
    // the file is missing or cannot be read.
    bool loadFrom(const QString &filePath);

private:
    int indexOf(const QString &key) const;

    mutable QMutex m_mutex;
    QStringList m_lines;
};
