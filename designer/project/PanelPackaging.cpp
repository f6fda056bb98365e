/*
 * Prepares and starts the packaging tool. build starts one worker thread that unpacks the kit
 * archive into the scratch folder, then posts back to this object's thread, which either starts
 * the tool detached or reports a refused scratch folder. The atomic flag marks a preparation in
 * progress from build until the posted call runs. wait joins the worker, and it is called before a
 * new worker starts, on destruction and before the scratch folder is removed.
 */
#include "PanelPackaging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>

#include <zip.h>

#include <memory>

namespace studio {

namespace {

// The tool and its kit, beside the designer.
#ifdef Q_OS_WIN
const QString toolName = QStringLiteral("pakrelay.exe");
#else
const QString toolName = QStringLiteral("pakrelay");
#endif
const QString kitName = QStringLiteral("builder.dll");
constexpr qint64 CopyPieceBytes = 64 * 1024;

struct ArchiveCloser {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t *entry) const { zip_fclose(entry); }
};

// An entry name as a path below the folder; empty when it would leave it.
QString insideName(const char *entryName) {
    // cleanPath resolves "." and ".." pieces first, so a name that climbs back into the folder is
    // kept, and one that ends above it begins with "../" and is refused. Example:
    // "bin/../lib/a.so" becomes "lib/a.so", while "bin/../../a" becomes "../a". A colon is refused
    // as a drive.
    const QString name = QDir::cleanPath(QString::fromUtf8(entryName));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(name) || name.contains(u':'))
        return QString();
    return name;
}

// Maps the nine rwx bits of a Unix mode one by one, and the owner bits also give the User flags.
// Example: 0644 gives read and write to the owner and read to group and others.
QFileDevice::Permissions permissionsOf(quint32 unixMode) {
    QFileDevice::Permissions permissions;
    const std::pair<quint32, QFileDevice::Permissions> bits[] = {
        {0400, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {0200, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {0100, QFileDevice::ExeOwner | QFileDevice::ExeUser},
        {0040, QFileDevice::ReadGroup},
        {0020, QFileDevice::WriteGroup},
        {0010, QFileDevice::ExeGroup},
        {0004, QFileDevice::ReadOther},
        {0002, QFileDevice::WriteOther},
        {0001, QFileDevice::ExeOther}};
    for (const auto &[bit, permission] : bits) {
        if (unixMode & bit)
            permissions |= permission;
    }
    return permissions;
}

bool unpackEntry(zip_t *archive, zip_uint64_t index, const QString &target, QString *error) {
    // WriteOnly truncates a file that is already there, so unpacking again into the same folder
    // overwrites it.
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, index, 0));
    QFile file(target);
    if (!entry || !QDir().mkpath(QFileInfo(target).absolutePath()) ||
        !file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("%1 cannot be unpacked: %2")
                     .arg(QDir::toNativeSeparators(target),
                          entry ? file.errorString() : QString::fromUtf8(zip_strerror(archive)));
        return false;
    }
    QByteArray piece(CopyPieceBytes, '\0');
    for (;;) {
        const zip_int64_t read = zip_fread(entry.get(), piece.data(), zip_uint64_t(piece.size()));
        if (read == 0)
            break;
        if (read < 0 || file.write(piece.constData(), read) != read) {
            *error = QStringLiteral("%1 cannot be unpacked: %2")
                         .arg(QDir::toNativeSeparators(target),
                              read < 0 ? QString::fromUtf8(zip_file_strerror(entry.get()))
                                       : file.errorString());
            return false;
        }
    }
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Modes are applied only for entries made on Unix with a nonzero mode in the upper 16 bits.
    // The mask keeps the nine permission bits and drops the type and special bits.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX && (attributes >> 16) != 0)
        file.setPermissions(permissionsOf((attributes >> 16) & 0777));
    return true;
}

} // namespace

bool unpackArchive(const QString &archivePath, const QString &folder, QString *error) {
    int openError = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &openError));
    if (!archive) {
        zip_error_t reason;
        // The open error is only a code, so a zip_error_t is made from it to get libzip's text,
        // then finished after use.
        zip_error_init_with_code(&reason, openError);
        *error = QStringLiteral("%1 cannot be read: %2")
                     .arg(QDir::toNativeSeparators(archivePath),
                          QString::fromUtf8(zip_error_strerror(&reason)));
        zip_error_fini(&reason);
        return false;
    }
    const QDir root(folder);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // Entries are unpacked in archive order and the first bad one stops the unpack; whatever was
    // written before it stays.
    for (zip_int64_t index = 0; index < count; ++index) {
        const char *entryName = zip_get_name(archive.get(), zip_uint64_t(index), 0);
        const QString name = entryName ? insideName(entryName) : QString();
        if (name.isEmpty()) {
            *error = QStringLiteral("%1 holds an entry outside its folder: %2")
                         .arg(QDir::toNativeSeparators(archivePath),
                              QString::fromUtf8(entryName ? entryName : ""));
            return false;
        }
        const QString target = root.filePath(name);
        // Folder entries are recognised by the trailing "/" of the raw name, which cleanPath would
        // have removed.
        if (QByteArray(entryName).endsWith('/')) {
            if (!QDir().mkpath(target)) {
                *error = QStringLiteral("%1 cannot be made").arg(QDir::toNativeSeparators(target));
                return false;
            }
        } else if (!unpackEntry(archive.get(), zip_uint64_t(index), target, error)) {
            return false;
        }
    }
    return true;
}

PanelPackaging::PanelPackaging(const QString &appPath, const QString &scratchFolder,
                               QObject *parent)
    : QObject(parent), m_appPath(appPath), m_scratchFolder(scratchFolder) {}

// Joins a worker that is still running, so that it does not outlive the object it calls back into.
PanelPackaging::~PanelPackaging() {
    wait();
}

QString PanelPackaging::kitPath() const {
    return m_appPath + kitName;
}

QString PanelPackaging::toolPath() const {
    return m_appPath + toolName;
}

bool PanelPackaging::build(const QString &projectName) {
    // A second build while the kit is unpacking is refused. A finished worker is joined before its
    // thread object is replaced, because assigning to a joinable std::thread terminates the
    // program.
    if (m_UpzipingFiles)
        return false;
    wait();
    m_UpzipingFiles = true;
    emit preparing();
    m_worker = std::thread([this, projectName] {
        const bool scratchUsable = ExtractBuilderKit();
        // Posted with this object as context, so the flag is cleared and the tool started on the
        // object's own thread.
        QMetaObject::invokeMethod(this, [this, projectName, scratchUsable] {
            m_UpzipingFiles = false;
            if (scratchUsable)
                startTool(projectName);
            else
                emit scratchFolderRefused(m_scratchFolder);
        });
    });
    return true;
}

void PanelPackaging::wait() {
    if (m_worker.joinable())
        m_worker.join();
}

bool PanelPackaging::ExtractBuilderKit() {
    QString folder = m_scratchFolder;
    // Trailing separators are stripped so that the QFileInfo checks and the later rename act on
    // the folder itself.
    while (folder.endsWith(QDir::separator()))
        folder.chop(1);
    const QFileInfo scratch(folder);
    // A folder already there, or a link even if it is dangling, is never unpacked into again; it
    // is used only when it is the user's own private folder.
    if (scratch.exists() || scratch.isSymLink())
        return packaging::isOwnPrivateFolder(folder);
    // Without a kit beside the designer nothing is unpacked, and the tool still starts.
    if (!QFileInfo(kitPath()).isFile())
        return true;
    // Unpacked beside it, for the user alone, and renamed when whole: a kit
    // cut short is never taken for a kit by a later build.
    const QString part =
        folder + QStringLiteral(".part-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    const bool made = QDir().mkdir(part) &&
                      QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner);
    if (!made)
        error = QStringLiteral("%1 cannot be created").arg(QDir::toNativeSeparators(part));
    else if (unpackArchive(kitPath(), part, &error) && !QDir().rename(part, folder))
        error = QStringLiteral("%1 cannot be renamed to %2")
                    .arg(QDir::toNativeSeparators(part), QDir::toNativeSeparators(folder));
    // A failure is only logged and the part folder removed; the result stays true, so the tool is
    // started all the same.
    if (!error.isEmpty()) {
        qWarning("%s", qUtf8Printable(error));
        QDir(part).removeRecursively();
    }
    return true;
}

void PanelPackaging::startTool(const QString &projectName) {
    // The tool gets the bundle name "<project>.apk" and the project name, runs in the designer's
    // folder, and is detached so that it outlives the designer.
    const QStringList arguments = {projectName + QStringLiteral(".apk"), projectName};
    emit toolStarted(QProcess::startDetached(toolPath(), arguments, m_appPath), arguments);
}

void PanelPackaging::removeScratchFolder() {
    wait();
    // The worker is joined first, so that it is no longer writing; a scratch folder that is not
    // the user's own is left in place.
    if (packaging::isOwnPrivateFolder(m_scratchFolder))
        QDir(m_scratchFolder).removeRecursively();
}

} // namespace studio
