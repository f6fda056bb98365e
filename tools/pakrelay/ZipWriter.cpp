#include "ZipWriter.h"

#include <QDir>

#include <zip.h>

namespace {

// The file type bits of a Unix mode, as unzip reads them.
constexpr quint32 RegularFileType = 0100000;
constexpr quint32 FolderType = 0040000;
// What MS-DOS tools read in the low byte.
constexpr quint32 DosFolderAttribute = 0x10;
// A file source's length that reaches to the file's end.
constexpr zip_int64_t WholeFile = -1;

// libzip takes paths as UTF-8 on Windows, and Qt names files in UTF-8 elsewhere.
QByteArray pathBytes(const QString &path) {
    return path.toUtf8();
}

QString libzipMessage(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString message = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return message;
}

} // namespace

ZipWriter::ZipWriter(const QString &path) {
    int code = ZIP_ER_OK;
    // Truncating only forgets an older file's entries; the file itself is
    // replaced when the new archive is complete.
    m_archive = zip_open(pathBytes(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!m_archive)
        m_error = libzipMessage(code);
}

ZipWriter::~ZipWriter() {
    if (m_archive)
        zip_discard(m_archive);
}

bool ZipWriter::addFolder(const QString &name) {
    if (!m_archive)
        return false;
    const zip_int64_t index = zip_dir_add(m_archive, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        return fail(QStringLiteral("cannot add %1").arg(name));
    return setAttributes(index, FolderType | 0755, DosFolderAttribute);
}

bool ZipWriter::addFile(const QString &name, const QString &sourcePath, int unixMode) {
    if (!m_archive)
        return false;
    zip_source_t *source =
        zip_source_file(m_archive, pathBytes(sourcePath).constData(), 0, WholeFile);
    if (!source)
        return fail(QStringLiteral("cannot read %1").arg(QDir::toNativeSeparators(sourcePath)));
    return add(name, source, unixMode);
}

bool ZipWriter::addBytes(const QString &name, const QByteArray &bytes, int unixMode) {
    if (!m_archive)
        return false;
    m_buffers.append(bytes);
    zip_source_t *source = zip_source_buffer(m_archive, m_buffers.constLast().constData(),
                                             zip_uint64_t(bytes.size()), 0);
    if (!source)
        return fail(QStringLiteral("cannot add %1").arg(name));
    return add(name, source, unixMode);
}

bool ZipWriter::add(const QString &name, zip_source_t *source, int unixMode) {
    const zip_int64_t index =
        zip_file_add(m_archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // Only an added source belongs to the archive.
        zip_source_free(source);
        return fail(QStringLiteral("cannot add %1").arg(name));
    }
    return setAttributes(index, RegularFileType | quint32(unixMode), 0);
}

bool ZipWriter::setAttributes(qint64 index, quint32 unixMode, quint32 dosAttributes) {
    if (zip_file_set_external_attributes(m_archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         (unixMode << 16) | dosAttributes) < 0)
        return fail(QStringLiteral("cannot set the mode of entry %1").arg(index));
    return true;
}

bool ZipWriter::commit() {
    if (!m_archive)
        return false;
    if (zip_close(m_archive) < 0)
        return fail(QString());
    m_archive = nullptr;
    return true;
}

bool ZipWriter::fail(const QString &what) {
    const QString reason = QString::fromLocal8Bit(zip_strerror(m_archive));
    m_error = what.isEmpty() ? reason : what + QStringLiteral(": ") + reason;
    // Discarding writes nothing, and a failed close has already removed
    // libzip's temporary file: no part of the archive remains.
    zip_discard(m_archive);
    m_archive = nullptr;
    return false;
}
