/*
 * Builds the download index of a project and reads it back, then checks the file names it carries.
 * projectFiles walks a folder breadth first, and downloadIndexText turns those relative paths into
 * the XML document. readDownloadIndex parses such a document with pugixml into entries, and
 * downloadTarget maps an entry's filename to a path inside a storage folder, or rejects it with an
 * empty result.
 */
#include "project/DownloadIndex.h"

#include <QDir>
#include <QFileInfo>
#include <QQueue>
#include <QUrl>

#include <pugixml.hpp>

namespace project {

namespace {

// Every line of the written index ends with CR LF.
const QByteArray LineEnd = "\r\n";

// Every folder and file name as UTF-8, percent-encoded, joined by "/".
QByteArray encodedUrl(const QString &relativePath) {
    // Each name gets its own leading "/", so "a b/c.png" becomes "/a%20b/c.png"; an empty name
    // adds just "/".
    QByteArray url;
    for (const QString &name : relativePath.split(u'/'))
        url += '/' + QUrl::toPercentEncoding(name);
    return url;
}

QByteArray attributeText(const QString &value) {
    // The escaping turns quotes, ampersands and angle brackets into entities, so the value can sit
    // inside a double-quoted attribute.
    return value.toHtmlEscaped().toUtf8();
}

} // namespace

QStringList projectFiles(const QString &folder) {
    QStringList files;
    QQueue<QString> folders;
    // The empty relative path stands for the root folder itself and is the only path without a
    // name.
    folders.enqueue(QString());
    const QDir root(folder);
    while (!folders.isEmpty()) {
        const QString relative = folders.dequeue();
        const QDir dir(relative.isEmpty() ? root.path() : root.filePath(relative));
        const QFileInfoList entries =
            dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System | QDir::NoSymLinks,
                              QDir::Name);
        for (const QFileInfo &entry : entries) {
            const QString path =
                relative.isEmpty() ? entry.fileName() : relative + u'/' + entry.fileName();
            // Subfolders go to the back of the queue, so their files follow every file of the
            // folders queued before them.
            if (entry.isDir())
                folders.enqueue(path);
            else
                files.append(path);
        }
    }
    return files;
}

QByteArray downloadIndexText(const QStringList &relativePaths) {
    QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + LineEnd +
                      "<return copyright=\"ORLEQ\" company=\"ORLEQ\" version=\"2.0\">" + LineEnd;
    for (const QString &path : relativePaths) {
        const QString filename = u'/' + path;
        // Thumbnail caches are listed as they are named.
        const QByteArray url =
            path.contains(QLatin1String("Thumbs.db")) ? attributeText(filename) : encodedUrl(path);
        // The double space before "/>" is part of the bytes written.
        text += "  <data url=\"" + url + "\" filename=\"" + attributeText(filename) + "\"  />" +
                LineEnd;
    }
    return text + "</return>" + LineEnd;
}

DownloadIndex readDownloadIndex(const QByteArray &xml) {
    DownloadIndex index;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.constData(), size_t(xml.size()));
    // On a parse failure the entries stay empty and error holds pugixml's description.
    if (!parsed) {
        index.error = QString::fromUtf8(parsed.description());
        return index;
    }
    // Only element children become entries; text, comments and other nodes between them are
    // skipped.
    for (const pugi::xml_node element : document.document_element().children()) {
        if (element.type() != pugi::node_element)
            continue;
        IndexEntry entry;
        entry.url = QString::fromUtf8(element.attribute("url").value());
        const pugi::xml_attribute filename = element.attribute("filename");
        // A missing attribute and an empty one both leave filename empty; only hasFilename tells
        // them apart.
        entry.hasFilename = !filename.empty();
        entry.filename = QString::fromUtf8(filename.value());
        index.entries.append(entry);
    }
    return index;
}

QString downloadTarget(const QString &storageFolder, const QString &filename) {
    // Backslashes become "/" and leading slashes are stripped, so "\res\a.png" is handled as
    // "res/a.png".
    QString relative = QString(filename).replace(u'\\', u'/');
    while (relative.startsWith(u'/'))
        relative.remove(0, 1);
    // Any ":" is refused, which covers drive letters and schemes on every platform.
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.contains(u':'))
        return QString();
    // Empty parts are skipped, so "a//b" joins back as "a/b".
    const QStringList names = relative.split(u'/', Qt::SkipEmptyParts);
    if (names.contains(QLatin1String("..")) || names.contains(QLatin1String(".")))
        return QString();
    const QString root = QDir::cleanPath(QFileInfo(storageFolder).absoluteFilePath());
    const QString target = QDir::cleanPath(root + u'/' + names.join(u'/'));
    // Requiring root plus "/" as the prefix refuses both a path equal to the root and a sibling
    // folder whose name merely begins the same.
    if (!target.startsWith(root + u'/'))
        return QString();
    return QDir::toNativeSeparators(target);
}

} // namespace project
