#include "project/InsideFolder.h"

#include <QDir>
#include <QFileInfo>

namespace project {

namespace {

// The folder's canonical path with one "/" at its end; empty when the
// folder does not exist.
QString canonicalFolder(const QString &folder) {
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !info.isDir())
        return QString();
    return canonical.endsWith(u'/') ? canonical : canonical + u'/';
}

bool isInside(const QString &canonicalFolder, const QString &canonicalPath) {
    return !canonicalFolder.isEmpty() && !canonicalPath.isEmpty() &&
           (canonicalPath + u'/' == canonicalFolder || canonicalPath.startsWith(canonicalFolder));
}

} // namespace

QString fileInside(const QString &folder, const QString &path) {
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    if (!file.isFile() || !isInside(canonicalFolder(folder), canonical))
        return QString();
    return canonical;
}

bool mayWriteInside(const QString &folder, const QString &path) {
    // The system resolves ".." after the link before it, Qt's paths before:
    // with none, both find the same folders on the way.
    if (QDir::fromNativeSeparators(path).split(u'/').contains(QStringLiteral("..")))
        return false;
    const QFileInfo target(path);
    // A dangling link counts too: writing would make the file it names.
    if (target.isSymLink() || (target.exists() && !target.isFile()))
        return false;
    QFileInfo onTheWay(target.absolutePath());
    while (!onTheWay.exists()) {
        if (onTheWay.isSymLink())
            return false;
        const QString up = onTheWay.absolutePath();
        if (up == onTheWay.absoluteFilePath())
            return false;
        onTheWay.setFile(up);
    }
    return isInside(canonicalFolder(folder), onTheWay.canonicalFilePath());
}

} // namespace project
