#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The bytes of a file; empty when it cannot be read.
QByteArray contentsOf(const QString &path);

// Bytes that no off-by-one or reordering leaves unchanged, line ends and
// zeros included; the same seed gives the same bytes.
QByteArray scrambledBytes(qsizetype size, quint32 seed);

// Every folder and file below a folder, one line each in the order of their
// relative paths: a folder's path with "/" at its end, a file's path, ": "
// and its bytes when they are a short plain text, or their count and a
// digest. Two equal lists mean an unchanged tree.
QStringList folderSnapshot(const QString &folder);
