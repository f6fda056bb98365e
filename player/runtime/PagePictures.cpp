#include "PagePictures.h"

#include "PictureCache.h"

#include "project/ProjectPaths.h"

PagePictures::File &PagePictures::file(const QString &path) {
    auto found = m_files.find(path);
    if (found == m_files.end())
        found = m_files.insert(path, File{project::fileExists(path), std::nullopt});
    return *found;
}

bool PagePictures::exists(const QString &path) {
    return file(path).exists;
}

QImage PagePictures::picture(const QString &path) {
    File &entry = file(path);
    if (!entry.picture)
        entry.picture = PictureCache::shared().picture(path);
    return *entry.picture;
}
