#pragma once

#include <QList>
#include <QSize>
#include <QString>

// The index of a picture library ("index.idx"): one picture a line with an
// optional target and resolution text, separated by ";". The text's
// encoding comes from its byte-order mark, else the system's code page.
namespace studio::projects {

struct LibraryEntry {
    QString picture;
    QString target;
    QString resolution;
};

QList<LibraryEntry> parseLibraryIndex(const QByteArray &bytes);
// What the list shows as the picture's description: its name up to the first "_".
QString libraryDescription(const QString &picture);
// The resolution shown for a picture: the given text, the picture's own size
// when none is given, ten times it for "x10".
QString resolutionText(const QString &given, const QSize &pictureSize);

} // namespace studio::projects
