#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a file; empty when it cannot be read.
QByteArray contentsOf(const QString &path);

// Bytes that no off-by-one or reordering leaves unchanged, line ends and
// zeros included; the same seed gives the same bytes.
QByteArray scrambledBytes(qsizetype size, quint32 seed);
