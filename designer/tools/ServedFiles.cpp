#include "ServedFiles.h"

#include <QDir>
#include <QFileInfo>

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

// The canonical path of the regular file that the relative path names, when
// it lies inside the folder once every symbolic link is resolved; empty
// otherwise.
QString fileInside(const QString &folder, const QString &relative) {
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || relative.isEmpty())
        return {};
    const QFileInfo file(QDir(root).filePath(relative));
    const QString canonical = file.canonicalFilePath();
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    if (!file.isFile() || !canonical.startsWith(prefix))
        return {};
    return canonical;
}

} // namespace

QString servedFile(const QString &folder, const std::string &requestPath) {
    return fileInside(folder, relativePath(requestPath));
}
