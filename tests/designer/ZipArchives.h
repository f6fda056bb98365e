#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <zip.h>

#include <gtest/gtest.h>

// An entry of a test archive; a name ending in "/" is a folder.
struct ZipEntry {
    const char *name;
    QByteArray contents;
    // Unix mode, 0 for none recorded; without file type bits a plain file.
    quint32 mode = 0;
};

// A ZIP archive of the entries, written with libzip as the build and the
// designer write theirs.
inline void writeArchive(const QString &path, const QList<ZipEntry> &entries) {
    constexpr quint32 typeBits = 0170000;
    constexpr quint32 plainFile = 0100000;
    int error = 0;
    zip_t *archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const ZipEntry &entry : entries) {
        const QByteArray name(entry.name);
        if (name.endsWith('/')) {
            zip_dir_add(archive, entry.name, ZIP_FL_ENC_UTF_8);
            continue;
        }
        zip_source_t *source = zip_source_buffer(archive, entry.contents.constData(),
                                                 zip_uint64_t(entry.contents.size()), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name, source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << entry.name;
        if (entry.mode != 0) {
            const quint32 mode = (entry.mode & typeBits) ? entry.mode : plainFile | entry.mode;
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             mode << 16);
        }
    }
    ASSERT_EQ(zip_close(archive), 0);
}
