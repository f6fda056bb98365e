/*
 * Names the shared scratch folder and decides whether a path may be trusted as it. scratchFolder
 * gives the path, and isOwnPrivateFolder checks it before anything in it is used.
 */
#include "PackagingScratch.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace packaging {

QString scratchFolder() {
    return QDir::toNativeSeparators(QDir::temp().filePath(QStringLiteral("TempBuilder"))) +
           QDir::separator();
}

bool isOwnPrivateFolder(const QString &path) {
    QString folder = QDir::fromNativeSeparators(path);
    // Trailing slashes are cut, but a lone "/" is kept, so that QFileInfo judges the entry itself,
    // link or not.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink())
        return false;
#ifdef Q_OS_UNIX
    // Only write access matters here: the group and others may still read and enter the folder.
    return info.ownerId() == ::geteuid() &&
           !(info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
#else
    // The temporary folder is the user's own there.
    return true;
#endif
}

} // namespace packaging
