#pragma once

#include <QString>

namespace studio::projects {

// Whether the designer may write the file at `path` into the project in
// `projectRoot`: never through a link, nor outside the folder once every link
// on the way is resolved. Every write into a project asks here first. False
// with a text for the user that names the file.
bool mayWrite(const QString &projectRoot, const QString &path, QString *error);

} // namespace studio::projects
