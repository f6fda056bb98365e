/*
 * Composes the player's project paths from roots and stored names. Each root passes through
 * withOneDelimiter, so a name can be appended directly with a single delimiter between them. Each
 * stored name passes through toNativeName, so "\" and "/" both become the platform's delimiter.
 */
#include "project/ProjectPaths.h"

#include <QDir>
#include <QFileInfo>

namespace project {

namespace {

const QString entryPageName = QStringLiteral("index.ui");
const QString notAllowPageName = QStringLiteral("NotAllow.ui");
const QString pictureFolder = QStringLiteral("res");
const QString mediaFolder = QStringLiteral("media");
const QString defaultProjectFolder = QStringLiteral("sdata");

// A native folder ending with exactly one delimiter, whatever it came with.
QString withOneDelimiter(const QString &folder) {
    // On Unix "dir//" becomes "dir/". An empty folder yields just the delimiter.
    QString native = QDir::toNativeSeparators(folder);
    while (native.endsWith(QDir::separator()))
        native.chop(1);
    return native + QDir::separator();
}

} // namespace

QString toNativeName(const QString &storedName) {
    // Backslashes are turned into "/" first because toNativeSeparators leaves "\" alone on Unix.
    // So "img\a.png" becomes "img/a.png" on Unix and stays "img\a.png" on Windows.
    return QDir::toNativeSeparators(QString(storedName).replace(u'\\', u'/'));
}

QString appStoredRootPath(const QString &executableDir) {
    return withOneDelimiter(executableDir);
}

QString defaultUIStoredRootPath(const QString &executableDir) {
    return appStoredRootPath(executableDir) + defaultProjectFolder + QDir::separator();
}

QString rootOfSentFolder(const QString &folder) {
    return withOneDelimiter(toNativeName(folder));
}

QString uiRootOfPage(const QString &pageFilePath) {
    // absolutePath resolves against the current directory, so a bare "page.ui" gives the current
    // folder.
    return withOneDelimiter(QFileInfo(pageFilePath).absolutePath());
}

QString pagePath(const QString &uiRoot, const QString &storedPageName) {
    return uiRoot + toNativeName(storedPageName);
}

QString entryPagePath(const QString &uiRoot) {
    return uiRoot + entryPageName;
}

QString picturePath(const QString &uiRoot, const QString &storedPictureName) {
    // For example, the root "/p/" and the name "img\a.png" give "/p/res/img/a.png" on Unix.
    return uiRoot + pictureFolder + QDir::separator() + toNativeName(storedPictureName);
}

QString mediaPath(const QString &uiRoot, const QString &storedMediaName) {
    // Drive-letter paths and addresses such as "http:" both contain ":" and return unchanged.
    if (storedMediaName.contains(u':'))
        return storedMediaName;
    return uiRoot + mediaFolder + QDir::separator() + toNativeName(storedMediaName);
}

QString notAllowPagePath(const QString &documentsDir) {
    return QDir::toNativeSeparators(QDir(documentsDir).filePath(notAllowPageName));
}

bool fileExists(const QString &path) {
    // False both for a missing path and for a folder.
    return QFileInfo(path).isFile();
}

} // namespace project
