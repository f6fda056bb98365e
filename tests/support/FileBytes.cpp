/*
 * Compares files by content. contentsOf reads a file, scrambledBytes makes seeded pseudo-random
 * bytes, and folderSnapshot turns a folder tree into sorted text lines that a test can compare
 * before and after a change.
 */
#include "FileBytes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>

QByteArray contentsOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray scrambledBytes(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    // bounded(256) yields any value from 0 to 255, and a fixed seed repeats the sequence.
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

namespace {
QString describedBytes(const QByteArray &bytes) {
    constexpr qsizetype ShortText = 80;
    // Bytes are shown as themselves only when there are at most 80 of them, all printable ASCII
    // from space to tilde, so one line break turns them into a digest: the size and the first 12
    // hex digits of the SHA-1.
    const bool plain =
        bytes.size() <= ShortText &&
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= ' ' && c <= '~'; });
    if (plain)
        return QString::fromLatin1(bytes);
    return QStringLiteral("%1 bytes, sha1 %2")
        .arg(bytes.size())
        .arg(QString::fromLatin1(
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12)));
}
} // namespace

QStringList folderSnapshot(const QString &folder) {
    QStringList lines;
    const QDir root(folder);
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QString name = root.relativeFilePath(path);
        lines.append(entries.fileInfo().isDir()
                         ? name + u'/'
                         : name + QStringLiteral(": ") + describedBytes(contentsOf(path)));
    }
    lines.sort();
    return lines;
}
