/*
 * Takes a library package apart in three stages that the caller runs in order. unpackPackage opens
 * the ZIP with libzip and checks every entry's name, type, encryption and size against
 * PackageLimits before writing any; it then streams only the library document and the picture
 * folder into the work folder. readDocument reads that document back, refuses any element outside
 * the allowed object tree, loads it into a PageDocument and checks each picture name. planPictures
 * and copyPictures then move the unpacked pictures into the project's res folder, and each refusal
 * writes its text into the caller's error string.
 */
#include "PackageReader.h"

#include "LibraryPackage.h"
#include "base/Messages.h"
#include "base/ProjectWrites.h"
#include "page/PageDocument.h"
#include "page/PageNames.h"
#include "project/InsideFolder.h"
#include "project/ProjectPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>
#include <QXmlStreamReader>

#include <zip.h>

#include <filesystem>
#include <memory>

namespace names = page::names;
namespace msg = studio::messages::library;

namespace studio::library {

namespace {

// Buffer size used both to stream an entry out of the archive and to compare two files piece by
// piece.
constexpr qint64 CopyPieceBytes = 64 * 1024;
// The file type bits of a Unix mode, and those of a symbolic link.
constexpr quint32 UnixTypeMask = 0170000;
constexpr quint32 UnixLink = 0120000;

// Deleters for unique_ptr: the archive is only read, so it is discarded rather than closed and
// nothing is ever written back to the package.
struct ArchiveDiscard {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct EntryClose {
    void operator()(zip_file_t *entry) const { zip_fclose(entry); }
};

QString native(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// The element names of page objects; only a Button has parts.
const QSet<QString> &objectElements() {
    // Built once, on first use, from the page name constants; every element at the object level of
    // a library must be in this set.
    static const QSet<QString> known = [] {
        QSet<QString> elements;
        for (const char *name :
             {names::Button, names::Label, names::OButton, names::Switch, names::TrackBar,
              names::CheckBox, names::ProgressBar, names::Edit, names::ListBox, names::SpinBox,
              names::CalendarEdit, names::Timer, names::Web, names::Event, names::Player,
              names::richRect, names::richSwitch})
            elements.insert(QString::fromLatin1(name));
        return elements;
    }();
    return known;
}

// The only children a Button may hold in a library document; no other object may hold any.
bool isButtonPart(QStringView name) {
    return name == QLatin1String(names::BG) || name == QLatin1String(names::Label);
}

// An entry name made of plain pieces joined by "/"; a folder's ends with "/".
bool isPlainEntryName(QString name) {
    // Backslashes are refused outright, so that "/" is the only separator. Once a folder's
    // trailing "/" is dropped, each "/" becomes the "\" of a stored picture name and the picture
    // check decides. Example: "img/ok.png" is checked as "img\ok.png", "a//b.png" fails on its
    // empty piece and "../x.png" fails on its "..".
    if (name.contains(u'\\'))
        return false;
    if (name.endsWith(u'/'))
        name.chop(1);
    return isPlainPictureName(name.replace(u'/', u'\\'));
}

// Only the library document and entries below the picture folder are unpacked; every other entry
// is checked but stays in the archive.
bool isWanted(const QString &name) {
    return name == documentName() || name.startsWith(pictureFolderName() + u'/');
}

// An entry chosen for unpacking, with the size its header declares, which caps how much unpack may
// write for it.
struct Entry {
    zip_uint64_t index;
    QString name;
    qint64 size;
};

// Holds the open archive for one unpack. run opens it, checkEntries vets every entry, then unpack
// writes the wanted ones in archive order. The archive is discarded together with the Unpacker.
class Unpacker {
public:
    Unpacker(const QString &packagePath, const PackageLimits &limits, QString *error)
        : m_package(packagePath), m_limits(limits), m_error(error) {}

    bool run(const QString &workFolder) {
        int code = 0;
        // ZIP_CHECKCONS makes libzip run extra consistency checks on the archive's directory while
        // opening, so a damaged archive is refused here.
        m_archive.reset(
            zip_open(QFile::encodeName(m_package).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
        if (!m_archive) {
            // libzip finds names twice while it opens the archive.
            return refuse(code == ZIP_ER_EXISTS ? ui(msg::DuplicateNames)
                                                : ui(msg::NotZip).arg(zipErrorText(code)));
        }
        // Nothing is written unless every entry passes, so a refusal leaves the work folder as it
        // was.
        QList<Entry> wanted;
        if (!checkEntries(&wanted))
            return false;
        for (const Entry &entry : wanted) {
            if (!unpack(entry, workFolder))
                return false;
        }
        return true;
    }

private:
    // Always returns false, so that a failed check can be returned in one line. m_error must not
    // be null, since it is written unchecked.
    bool refuse(const QString &why) {
        *m_error = ui(msg::Refused).arg(native(m_package), why);
        return false;
    }

    // Every entry is looked at before the first is unpacked.
    bool checkEntries(QList<Entry> *wanted) {
        // The count is checked before the loop; an archive with no entries passes and unpacks
        // nothing.
        const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
        if (count > m_limits.entries)
            return refuse(ui(msg::TooManyEntries).arg(count).arg(m_limits.entries));
        QSet<QString> seen;
        qint64 total = 0;
        for (zip_uint64_t index = 0; index < zip_uint64_t(count); ++index) {
            zip_stat_t stat;
            zip_stat_init(&stat);
            if (zip_stat_index(m_archive.get(), index, 0, &stat) < 0 || !stat.name)
                return refuse(ui(msg::EntryUnreadable)
                                  .arg(index)
                                  .arg(QString::fromLocal8Bit(zip_strerror(m_archive.get()))));
            const QString name = QString::fromUtf8(stat.name);
            if (!isPlainEntryName(name))
                return refuse(ui(msg::BadEntryName).arg(name));
            // Duplicates are found on lower-cased names without a folder's trailing "/". So
            // "Img/OK.png" clashes with "img/ok.png", and a folder "img/" clashes with a file
            // "img".
            QString key = name.toLower();
            if (key.endsWith(u'/'))
                key.chop(1);
            if (seen.contains(key))
                return refuse(ui(msg::DuplicateEntry).arg(name));
            seen.insert(key);
            if (isLink(index))
                return refuse(ui(msg::LinkEntry).arg(name));
            if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
                return refuse(ui(msg::EncryptedEntry).arg(name));
            // A size that libzip does not report counts as zero towards the total.
            const qint64 size = (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : 0;
            // The document has its own limit, and every other entry is held to entryBytes. With
            // the default limits, a 20 MiB document is refused while a 20 MiB picture passes.
            const qint64 limit =
                name == documentName() ? m_limits.documentBytes : m_limits.entryBytes;
            if (stat.size > quint64(limit))
                return refuse(ui(msg::EntryTooLarge).arg(name).arg(stat.size).arg(limit));
            // The total also covers entries left packed, so the declared sizes of all entries
            // together must stay within totalBytes.
            total += size;
            if (total > m_limits.totalBytes)
                return refuse(ui(msg::TooLarge).arg(total).arg(m_limits.totalBytes));
            if (isWanted(name))
                wanted->append(Entry{index, name, size});
        }
        return true;
    }

    // True only for entries made on Unix whose mode, kept in the upper 16 bits of the external
    // attributes, carries the symbolic link type.
    bool isLink(zip_uint64_t index) const {
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        return zip_file_get_external_attributes(m_archive.get(), index, 0, &system, &attributes) ==
                   0 &&
               system == ZIP_OPSYS_UNIX && ((attributes >> 16) & UnixTypeMask) == UnixLink;
    }

    bool unpack(const Entry &entry, const QString &workFolder) {
        const QString target = workFolder + entry.name;
        // A folder entry is only made; mkpath also succeeds when the folder is already there.
        if (entry.name.endsWith(u'/'))
            return QDir().mkpath(target) ||
                   refuse(ui(msg::NotWritten).arg(native(target), QString()));
        std::unique_ptr<zip_file_t, EntryClose> file(
            zip_fopen_index(m_archive.get(), entry.index, 0));
        if (!file)
            return refuse(
                ui(msg::EntryUnreadable)
                    .arg(entry.name, QString::fromLocal8Bit(zip_strerror(m_archive.get()))));
        // Parent folders are made as needed, since a picture may come before its folder entry or
        // have none.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // The work folder goes whole when anything fails: no file needs to be
        // written beside and renamed, nor synced.
        QFile out(target);
        // NewOnly refuses a file that is already there, so no entry can overwrite another entry or
        // anything already in the work folder.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return refuse(ui(msg::NotWritten).arg(native(target), out.errorString()));
        QByteArray piece(CopyPieceBytes, '\0');
        qint64 written = 0;
        for (;;) {
            const zip_int64_t read =
                zip_fread(file.get(), piece.data(), zip_uint64_t(piece.size()));
            // A read of zero ends the entry; a negative read is a libzip error and is refused
            // below.
            if (read == 0)
                break;
            written += read;
            // The stream may hold more than its entry declares.
            if (read < 0 || written > entry.size)
                return refuse(
                    ui(msg::EntryUnreadable)
                        .arg(entry.name, QString::fromLocal8Bit(zip_file_strerror(file.get()))));
            if (out.write(piece.constData(), read) != read)
                return refuse(ui(msg::NotWritten).arg(native(target), out.errorString()));
        }
        // Flush pushes Qt's buffer to the file; the QFile closes when it leaves scope.
        return out.flush() || refuse(ui(msg::NotWritten).arg(native(target), out.errorString()));
    }

    const QString m_package;
    const PackageLimits m_limits;
    QString *m_error;
    std::unique_ptr<zip_t, ArchiveDiscard> m_archive;
};

// Only page objects, each Button with its parts, and nothing that declares
// entities or anything else.
QString structureProblem(const QByteArray &text) {
    // Keeps a stack of open element names, so each start tag is judged by its depth. Depth 0 must
    // be the data root, depth 1 an object element, and depth 2 only BG or Label directly inside a
    // Button; nothing deeper is allowed. Example: data, Button, BG passes, while data, Label, BG
    // is refused naming BG.
    QXmlStreamReader xml(text);
    QStringList open;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        // A DTD or an entity reference is refused as soon as the reader reports one.
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return ui(msg::Declarations);
        case QXmlStreamReader::StartElement: {
            const QString name = xml.name().toString();
            const bool known =
                open.isEmpty()     ? name == QLatin1String(names::data)
                : open.size() == 1 ? objectElements().contains(name)
                : open.size() == 2
                    ? open.constLast() == QLatin1String(names::Button) && isButtonPart(name)
                    : false;
            if (!known)
                return open.isEmpty() ? ui(msg::NotLibrary) : ui(msg::UnknownElement).arg(name);
            open.append(name);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        default:
            break;
        }
    }
    // Checked after the loop, because a document that breaks off or is not well-formed ends the
    // loop with an error instead of an element.
    if (xml.hasError())
        return ui(msg::NotXml).arg(xml.errorString());
    return QString();
}

// Files of different size, or either one unreadable, count as different. Otherwise both are read
// in equal pieces and compared until the first one ends.
bool sameContent(const QString &one, const QString &other) {
    QFile a(one);
    QFile b(other);
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    while (!a.atEnd()) {
        if (a.read(CopyPieceBytes) != b.read(CopyPieceBytes))
            return false;
    }
    return true;
}

} // namespace

bool unpackPackage(const QString &packagePath, const QString &workFolder, QString *error,
                   const PackageLimits &limits) {
    return Unpacker(packagePath, limits, error).run(workFolder);
}

DocumentRead readDocument(const QString &workFolder, const QString &packagePath,
                          page::PageDocument &library, QString *error,
                          const PackageLimits &limits) {
    const QString path = workFolder + documentName();
    QFile file(path);
    // A missing document is not a refusal: the caller gets Missing, and error is left unchanged.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return DocumentRead::Missing;
    // Reads one byte more than the limit, so that a larger file is recognised without reading all
    // of it.
    const QByteArray text = file.read(limits.documentBytes + 1);
    const auto refuse = [&](const QString &why) {
        *error = ui(msg::Refused).arg(native(packagePath), why);
        return DocumentRead::Refused;
    };
    if (text.size() > limits.documentBytes)
        return refuse(
            ui(msg::EntryTooLarge).arg(documentName()).arg(file.size()).arg(limits.documentBytes));
    // The structure is checked on the raw bytes before the page document parses them.
    if (const QString problem = structureProblem(text); !problem.isEmpty())
        return refuse(problem);
    if (!library.loadFromText(QString::fromUtf8(text), native(packagePath)))
        return refuse(ui(msg::NotXml).arg(library.errorString()));
    // Picture names are checked only after loading, because picturesOf reads them from the loaded
    // elements.
    for (const QString &picture : picturesOf(library)) {
        if (!isPlainPictureName(picture))
            return refuse(ui(msg::BadPictureName).arg(picture));
    }
    return DocumentRead::Read;
}

bool planPictures(const page::PageDocument &library, const QString &workFolder,
                  const QString &projectRoot, QList<PictureCopy> *plan, QString *error) {
    const QString folder = workFolder + pictureFolderName();
    for (const QString &picture : picturesOf(library)) {
        const QString from = project::fileInside(folder, folder + QDir::separator() +
                                                             project::toNativeName(picture));
        // A picture the package lacks may be in the project already.
        if (from.isEmpty())
            continue;
        // Stops at the first destination that may not be written, leaving the plan partly filled.
        const QString to = project::picturePath(projectRoot, picture);
        if (!projects::mayWrite(projectRoot, to, error))
            return false;
        // replaces is set only when res already holds a file there with different content; an
        // identical file is not reported as replaced.
        plan->append(
            PictureCopy{picture, from, to, QFileInfo(to).isFile() && !sameContent(from, to)});
    }
    return true;
}

bool copyPictures(const QList<PictureCopy> &plan, const QString &projectRoot, QString *error) {
    for (const PictureCopy &copy : plan) {
        // Permission is asked again for each copy, right before it is written.
        if (!projects::mayWrite(projectRoot, copy.to, error))
            return false;
        QDir().mkpath(QFileInfo(copy.to).absolutePath());
        // Copied beside and renamed over the old picture, so that res never
        // holds half a picture. Not synced as a page is: the package is still
        // there to be imported again.
        const QString part =
            copy.to + QStringLiteral(".part-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QString why;
        if (!copyToNewFile(copy.from, part, &why)) {
            *error = ui(msg::NotWritten).arg(native(copy.to), why);
            return false;
        }
        // std::filesystem::rename replaces a file already at the target. The UTF-16 paths keep
        // names outside Latin-1 intact.
        std::error_code renamed;
        std::filesystem::rename(std::filesystem::path(part.toStdU16String()),
                                std::filesystem::path(copy.to.toStdU16String()), renamed);
        if (renamed) {
            // The part file is removed when the rename fails, so no stray copy is left in res.
            QFile::remove(part);
            *error =
                ui(msg::NotWritten).arg(native(copy.to), QString::fromStdString(renamed.message()));
            return false;
        }
    }
    return true;
}

// Keeps the order of the plan.
QStringList replacedPictures(const QList<PictureCopy> &plan) {
    QStringList names;
    for (const PictureCopy &copy : plan) {
        if (copy.replaces)
            names.append(copy.name);
    }
    return names;
}

} // namespace studio::library
