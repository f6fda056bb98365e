#pragma once

#include <QString>

namespace studio::projects {

// Copies the file `source` to `target` inside the project, replacing what is
// there; the target is written whole or not at all. False with the system's
// message when the copy fails.
bool copyIntoProject(const QString &projectRoot, const QString &source, const QString &target,
                     QString *error);

} // namespace studio::projects
