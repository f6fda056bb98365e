#pragma once

#include <QString>

#include <string>

namespace studio {

// The file a request path names in a served folder: "/" and then names
// separated by "/", none of them empty, "." or ".." or holding a backslash,
// naming a regular file that lies inside the folder once every symbolic link
// is resolved. Its canonical path, or empty text for anything else.
QString servedFile(const QString &folder, const std::string &requestPath);

} // namespace studio
