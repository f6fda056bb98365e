/*
 * Keeps, for one page build, a record per picture path: whether the file exists (checked once) and
 * its decoded picture. The picture comes either from a worker-thread decode started by decodeAhead
 * or from a direct read through the shared picture cache.
 */
#include "PagePictures.h"

#include "PictureCache.h"

#include "project/ProjectPaths.h"

#include <system_error>

PagePictures::~PagePictures() {
    clear();
}

PagePictures::File &PagePictures::file(const QString &path) {
    auto found = m_files.find(path);
    if (found == m_files.end())
        found = m_files.insert(path, File{project::fileExists(path), std::nullopt, {}});
    return *found;
}

bool PagePictures::exists(const QString &path) {
    return file(path).exists;
}

void PagePictures::decodeAhead(const QString &path) {
    File &entry = file(path);
    // No decode is started for a missing file, for one already decoded, or for one whose decode is
    // already running.
    if (!entry.exists || entry.picture || entry.decoding.valid())
        return;
    try {
        entry.decoding =
            std::async(std::launch::async, [path] { return PictureCache::shared().picture(path); })
                .share();
    } catch (const std::system_error &) {
        // No thread to spare: picture() reads the file itself.
    }
}

QImage PagePictures::picture(const QString &path) {
    File &entry = file(path);
    if (!entry.picture) {
        // The first call takes the running decode's result, waiting for it if needed; later calls
        // return the kept copy.
        entry.picture = entry.decoding.valid() ? entry.decoding.get()
                                               : PictureCache::shared().picture(path);
    }
    return *entry.picture;
}

void PagePictures::clear() {
    // Each running decode is waited for before the entries go, so no worker is still decoding once
    // clear() returns.
    for (const File &entry : std::as_const(m_files)) {
        if (entry.decoding.valid())
            entry.decoding.wait();
    }
    m_files.clear();
}
