#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The list of a project's files that a designer serves and a player
// downloads: an XML document at the transfer server's root.
namespace project {

// A project's files as paths relative to its folder, with "/" between
// names: the folder's own files first, then its subfolders breadth first,
// each folder's entries by name. Symbolic links are left out, so that
// nothing outside the folder is ever listed.
QStringList projectFiles(const QString &folder);

// The index of those files, byte for byte as players expect it.
QByteArray downloadIndexText(const QStringList &relativePaths);

// One file of an index as a player reads it.
struct IndexEntry {
    QString url;
    // Empty when the element has no filename attribute.
    QString filename;
    bool hasFilename = false;
};

struct DownloadIndex {
    // The root's child elements, entries without a filename included.
    QList<IndexEntry> entries;
    // Why the text is no index; empty when it is one.
    QString error;
};

DownloadIndex readDownloadIndex(const QByteArray &xml);

// Where an index's filename goes in the storage folder; empty when the name
// is absolute, climbs out with "..", or is otherwise not inside the folder.
QString downloadTarget(const QString &storageFolder, const QString &filename);

} // namespace project
