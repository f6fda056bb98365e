#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct zip;

// A ZIP file written completely or not at all. Entries are only gathered
// until commit(), which writes the archive under a temporary name beside the
// target and renames it onto the target once it is whole; a failure, or no
// commit at all, leaves no file behind and an older file of that name as it
// was. Names are UTF-8 and marked so; modes are Unix modes, kept by unzip.
class ZipWriter {
public:
    explicit ZipWriter(const QString &path);
    ~ZipWriter();
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    // Each returns false with error() set, saying why; after a failure the
    // writer takes no more.
    bool addFolder(const QString &name);
    // The file is read when the archive is written.
    bool addFile(const QString &name, const QString &sourcePath, int unixMode);
    bool addBytes(const QString &name, const QByteArray &bytes, int unixMode);
    bool commit();

    QString error() const { return m_error; }

private:
    bool add(const QString &name, struct zip_source *source, int unixMode);
    // The Unix mode with its file type bits, and the MS-DOS attributes.
    bool setAttributes(qint64 index, quint32 unixMode, quint32 dosAttributes);
    // What failed, if more than writing the archive; libzip says why.
    bool fail(const QString &what);

    struct zip *m_archive = nullptr;
    // Contents added from memory, kept until the archive is written.
    QList<QByteArray> m_buffers;
    QString m_error;
};
