#pragma once

#include <QCache>
#include <QDateTime>
#include <QImage>
#include <QMutex>
#include <QString>

// Decoded picture files, shared by every object that shows the same file and
// kept across page loads. A file is decoded again once its modification time
// or size changes. Beyond the bound the least recently used pictures leave
// the cache; objects still showing them keep their copy.
//
// Safe to use from several threads at once; a decode holds no lock, so
// lookups of kept pictures never wait on it.
//
// The pictures handed out share their pixels: whoever changes one works on a
// detached copy (QImage copies on write), never on the cached buffer.
class PictureCache {
public:
    static constexpr qint64 DefaultBoundBytes = qint64(64) * 1024 * 1024;

    explicit PictureCache(qint64 boundBytes = DefaultBoundBytes);

    // The one cache of the program.
    static PictureCache &shared();

    // The file's picture in premultiplied ARGB; a null picture when the file
    // cannot be read.
    QImage picture(const QString &path);

    qint64 boundBytes() const { return m_pictures.maxCost(); }
    qint64 cachedBytes() const;
    int count() const;
    // How often a file was actually read and decoded.
    int decodeCount() const;
    void clear();

private:
    struct Entry {
        QDateTime modified;
        qint64 fileSize = 0;
        QImage picture;
    };

    mutable QMutex m_lock;
    QCache<QString, Entry> m_pictures;
    int m_decodes = 0;
};
