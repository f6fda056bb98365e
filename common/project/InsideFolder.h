#pragma once

#include <QString>

// Whether a path of a folder really lies inside it once every symbolic link
// on its way is resolved. A project may hold links to anything; the designer
// serves and writes only what lies inside the project, so that a link cannot
// lead it to files elsewhere.
namespace project {

// The canonical path of the regular file at `path` when it lies inside the
// folder; empty for anything else (nothing there, a folder, a pipe, or a
// file elsewhere that a link leads to).
QString fileInside(const QString &folder, const QString &path);

// Whether a file may be written at `path` for the folder: the path has no
// "..", nothing is there yet or a regular file that is no link, and the
// nearest existing folder on the way lies inside the folder, so that neither
// the file nor the folders made for it land elsewhere. A hard link cannot be told from a file;
// files are replaced whole (written beside and renamed), which leaves the other names of a hard
// link as they were.
bool mayWriteInside(const QString &folder, const QString &path);

} // namespace project
