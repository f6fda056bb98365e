/*
 * Exports page objects as a library package. The objects' element text is collected and wrapped in
 * a data document, the pictures they use are copied into a work folder beside that document, and
 * the folder's tree is zipped. The work-folder functions append names directly, so the path they
 * get must already end in a separator. copyToNewFile never overwrites, so a picture left from an
 * earlier run makes gatherPictures fail unless removeWorkFolder emptied the folder first. Each
 * step reports failure by returning false with a user message in `error`.
 */
#include "LibraryPackage.h"

#include "base/Messages.h"
#include "page/PageDocument.h"
#include "page/PageNames.h"
#include "project/InsideFolder.h"
#include "project/ProjectPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <zip.h>

#include <memory>

namespace attr = page::names::attr;
namespace msg = studio::messages::library;

namespace studio::library {

namespace {

// Fewer characters than the shortest element could have.
constexpr int ShortestExport = 10;
constexpr qint64 CopyPieceBytes = 64 * 1024;

// Returns false so that a caller can fail in one statement, as `return fail(error, ...)`.
bool fail(QString *error, const QString &text) {
    *error = text;
    return false;
}

QString native(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// Whether an object element is there to be exported: deleted objects wait
// only for the next save to go.
bool isObject(const page::PageDocument &page, int xmlId) {
    // Id 0 and ids past the last child are never exported.
    return xmlId > 0 && xmlId < page.childCount() && !page.isMarkedDeleted(xmlId);
}

// Lets a unique_ptr discard an unfinished archive on any early return, so no partial package is
// written.
struct ArchiveDiscard {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};

} // namespace

QString documentName() {
    return QStringLiteral("Varnex_lib.xml");
}

QString pictureFolderName() {
    return QStringLiteral("Varnex_lib");
}

QString collectSelected(const page::PageDocument &page, const QList<int> &selection,
                        int lastSelected) {
    // With nothing selected, the last selected object alone is exported, or nothing when it is not
    // an exportable object.
    if (selection.isEmpty())
        return isObject(page, lastSelected) ? page.elementText(lastSelected) : QString();
    QString collected;
    for (const int xmlId : selection) {
        // Prepending reverses the selection: selecting 3 and then 5 yields the text of 5 followed
        // by that of 3.
        if (isObject(page, xmlId))
            collected.prepend(page.elementText(xmlId));
    }
    return collected;
}

QString collectAll(const page::PageDocument &page) {
    QString collected;
    // Starts at 1 and follows document order.
    for (int xmlId = 1; xmlId < page.childCount(); ++xmlId) {
        if (isObject(page, xmlId))
            collected += page.elementText(xmlId);
    }
    return collected;
}

bool worthExporting(const QString &collected) {
    // A collection of 10 characters or fewer counts as nothing to export.
    return collected.size() > ShortestExport;
}

QByteArray wrapDocument(const QString &collected) {
    // The objects' text goes, encoded as UTF-8 as the header declares, between a fixed header and
    // "</data>".
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><data copyright=\"Varnex "
                             "Studio page\" Company=\"Varnex Technology Co.,Ltd\" "
                             "Version=\"2.0\">") +
           collected.toUtf8() + QByteArrayLiteral("</data>");
}

QStringList picturesOf(const page::PageDocument &library) {
    QStringList pictures;
    QSet<QString> seen;
    const auto add = [&](const QString &picture) {
        // Each non-empty source is listed once, at its first use, with an element's own src before
        // those of its parts.
        if (!picture.isEmpty() && !seen.contains(picture)) {
            seen.insert(picture);
            pictures.append(picture);
        }
    };
    for (int i = 0; i < library.childCount(); ++i) {
        add(library.value(i, attr::src));
        for (int part = 0; part < library.partCount(i); ++part)
            add(library.partValue(i, part, attr::src));
    }
    return pictures;
}

bool isPlainPictureName(const QString &stored) {
    // Names containing ":" or "/" are refused outright, so neither a drive letter nor a
    // forward-slash path gets through.
    if (stored.isEmpty() || stored.contains(u':') || stored.contains(u'/'))
        return false;
    const QStringList pieces = stored.split(u'\\');
    // Pieces are split on backslashes. "icons\a.png" passes, while a ".." or "." piece fails, as
    // does an empty piece from a doubled or leading backslash, or a character below 0x20.
    for (const QString &piece : pieces) {
        if (piece.isEmpty() || piece == QLatin1String(".") || piece == QLatin1String(".."))
            return false;
        for (const QChar c : piece) {
            if (c.unicode() < 0x20)
                return false;
        }
    }
    return true;
}

QString entryName(const QString &stored) {
    // Zip entries use forward slashes, so "icons\a.png" is stored under the picture folder as
    // "icons/a.png".
    return pictureFolderName() + u'/' + QString(stored).replace(u'\\', u'/');
}

bool removeWorkFolder(const QString &workFolder, QString *error) {
    QDir folder(workFolder);
    // A folder that does not exist counts as removed.
    if (folder.exists() && !folder.removeRecursively())
        return fail(error, ui(msg::FolderNotEmptied).arg(native(workFolder)));
    return true;
}

bool makeWorkFolder(const QString &workFolder, QString *error) {
    // The folder name is appended directly, so workFolder must end with a separator.
    if (!QDir().mkpath(workFolder + pictureFolderName()))
        return fail(error, ui(msg::FolderNotMade).arg(native(workFolder + pictureFolderName())));
    return true;
}

bool gatherPictures(const QStringList &pictures, const QString &projectRoot,
                    const QString &workFolder, QString *error) {
    const QString res = project::picturePath(projectRoot, QString());
    // Stops at the first picture that cannot be found or copied, leaving the earlier copies in the
    // work folder.
    for (const QString &picture : pictures) {
        // Only a file inside the project's res folder goes into a package.
        const QString source =
            isPlainPictureName(picture)
                ? project::fileInside(res, project::picturePath(projectRoot, picture))
                : QString();
        // A name that is not plain, or a file that fileInside does not place inside res, gives an
        // empty source, and the picture is reported missing.
        if (source.isEmpty())
            return fail(error, ui(msg::MissingPicture).arg(picture, native(res)));
        const QString target =
            workFolder + pictureFolderName() + QDir::separator() + project::toNativeName(picture);
        QString why;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) ||
            !copyToNewFile(source, target, &why))
            return fail(error, ui(msg::PictureNotCopied).arg(picture, why));
    }
    return true;
}

bool saveDocument(const QByteArray &document, const QString &workFolder, QString *error) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no half-written document.
    QSaveFile file(workFolder + documentName());
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size() ||
        !file.commit())
        return fail(error, ui(msg::NotWritten).arg(native(file.fileName()), file.errorString()));
    return true;
}

bool copyToNewFile(const QString &from, const QString &to, QString *error) {
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly))
        return fail(error, native(from) + QStringLiteral(": ") + source.errorString());
    // NewOnly fails when the target already exists, so a copy never overwrites.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(error, native(to) + QStringLiteral(": ") + target.errorString());
    while (!source.atEnd()) {
        const QByteArray piece = source.read(CopyPieceBytes);
        // An empty piece before the end means a read failed. The partial target is removed, so a
        // later NewOnly open can create it again.
        if (piece.isEmpty() || target.write(piece) != piece.size()) {
            target.remove();
            return fail(error, native(to) + QStringLiteral(": ") + target.errorString());
        }
    }
    return target.flush() || fail(error, native(to) + QStringLiteral(": ") + target.errorString());
}

QString zipErrorText(int code) {
    zip_error_t reason;
    // The reason is built from the code and released after its text has been copied into a
    // QString.
    zip_error_init_with_code(&reason, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&reason));
    zip_error_fini(&reason);
    return text;
}

bool writePackage(const QString &workFolder, const QString &packagePath, QString *error) {
    int code = 0;
    // libzip writes beside the file and renames it when whole.
    std::unique_ptr<zip_t, ArchiveDiscard> archive(
        zip_open(QFile::encodeName(packagePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    // ZIP_TRUNCATE starts an existing package afresh instead of adding to it. On failure, `code`
    // holds libzip's reason.
    if (!archive)
        return fail(error, ui(msg::NotWritten).arg(native(packagePath), zipErrorText(code)));
    const QDir root(workFolder);
    // Folders are added as entries too, so empty ones survive. Names are relative to the work
    // folder and use "/".
    QDirIterator files(workFolder, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        const QByteArray name = root.relativeFilePath(file.filePath()).toUtf8();
        zip_int64_t index = -1;
        if (file.isDir()) {
            index = zip_dir_add(archive.get(), name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // zip_source_file reads the file only when the archive is closed, so the work folder
            // must stay in place until this function returns.
            zip_source_t *source = zip_source_file(
                archive.get(), QFile::encodeName(file.filePath()).constData(), 0, -1);
            index = source ? zip_file_add(archive.get(), name.constData(), source, ZIP_FL_ENC_UTF_8)
                           : -1;
            // The archive takes over the source only when adding succeeds; otherwise the source is
            // freed here. Compression level 0 asks deflate for its default.
            if (index < 0)
                zip_source_free(source);
            else
                zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
        }
        if (index < 0)
            return fail(error, ui(msg::NotWritten)
                                   .arg(native(packagePath),
                                        QString::fromLocal8Bit(zip_strerror(archive.get()))));
    }
    // A failed zip_close leaves the archive open, and the unique_ptr then discards it.
    if (zip_close(archive.get()) < 0)
        return fail(error, ui(msg::NotWritten)
                               .arg(native(packagePath),
                                    QString::fromLocal8Bit(zip_strerror(archive.get()))));
    // A successful zip_close has freed the archive, so the pointer is released rather than
    // discarded a second time.
    archive.release();
    return true;
}

} // namespace studio::library
