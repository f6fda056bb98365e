#include "ServedFiles.h"

#include "project/InsideFolder.h"

#include <QDir>

namespace studio {

namespace {

// The path below the folder that a request path names: "/" and then names
// separated by "/", none of them empty, "." or "..", nor holding a backslash,
// which some systems take for "/". Anything else names no file of the
// project, and gives an empty result.
QString relativePath(const std::string &requestPath) {
    if (requestPath.size() < 2 || requestPath.front() != '/' ||
        requestPath.find('\0') != std::string::npos)
        return {};
    const QString relative = QString::fromStdString(requestPath.substr(1));
    for (const QString &name : relative.split(u'/')) {
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
            name.contains(u'\\'))
            return {};
    }
    return relative;
}

} // namespace

QString servedFile(const QString &folder, const std::string &requestPath) {
    const QString relative = relativePath(requestPath);
    return relative.isEmpty() ? QString()
                              : project::fileInside(folder, QDir(folder).filePath(relative));
}

} // namespace studio
