#include "PictureCache.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMutexLocker>

PictureCache::PictureCache(qint64 boundBytes) : m_pictures(boundBytes) {}

PictureCache &PictureCache::shared() {
    static PictureCache cache;
    return cache;
}

QImage PictureCache::picture(const QString &path) {
    const QFileInfo file(path);
    const QDateTime modified = file.lastModified();
    const qint64 fileSize = file.size();

    {
        QMutexLocker lock(&m_lock);
        if (const Entry *entry = m_pictures.object(path);
            entry && entry->modified == modified && entry->fileSize == fileSize)
            return entry->picture;
        ++m_decodes;
    }

    // Decoded unlocked: a page build asks for small pictures while a large
    // background decodes on another thread.
    QImageReader reader(path);
    QImage decoded = reader.read();
    if (!decoded.isNull())
        decoded.convertTo(QImage::Format_ARGB32_Premultiplied);
    QMutexLocker lock(&m_lock);
    if (decoded.isNull()) {
        m_pictures.remove(path);
        return QImage();
    }
    // A picture larger than the whole bound is handed out but not kept.
    m_pictures.insert(path, new Entry{modified, fileSize, decoded}, decoded.sizeInBytes());
    return decoded;
}

qint64 PictureCache::cachedBytes() const {
    QMutexLocker lock(&m_lock);
    return m_pictures.totalCost();
}

int PictureCache::count() const {
    QMutexLocker lock(&m_lock);
    return int(m_pictures.count());
}

int PictureCache::decodeCount() const {
    QMutexLocker lock(&m_lock);
    return m_decodes;
}

void PictureCache::clear() {
    QMutexLocker lock(&m_lock);
    m_pictures.clear();
}
