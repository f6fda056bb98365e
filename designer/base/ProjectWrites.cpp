/*
 * Gates writes into a project: project::mayWriteInside decides, and on refusal an optional message
 * names the file and the project root in native separators.
 */
#include "ProjectWrites.h"

#include "Messages.h"
#include "project/InsideFolder.h"

#include <QDir>

namespace studio::projects {

bool mayWrite(const QString &projectRoot, const QString &path, QString *error) {
    if (project::mayWriteInside(projectRoot, path))
        return true;
    if (error)
        *error = ui(messages::NotInsideProject)
                     .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(projectRoot));
    return false;
}

} // namespace studio::projects
