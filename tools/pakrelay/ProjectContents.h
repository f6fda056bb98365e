#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What of a project folder goes into a bundle: every folder and every
// regular file below it, read where they really are. Symbolic links are
// followed while they stay inside the project; links that lead outside it,
// dangling links and links back to a folder being walked are left out, so
// that a bundle never carries anything beside the project and its making
// always ends.
struct ProjectFile {
    // Relative to the project folder, "/" between names.
    QString name;
    // Where to read it, links resolved.
    QString source;
};

struct ProjectContents {
    // Relative names; a folder comes before what lies in it.
    QStringList folders;
    // Each folder's own files first, by name, then its sub-folders'.
    QList<ProjectFile> files;
};

ProjectContents readProjectContents(const QString &projectFolder);
