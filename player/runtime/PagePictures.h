#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <future>
#include <optional>

// The picture files of one page build: each file is looked for and read
// once, however many objects show it. Made anew for every build, so that a
// file changed or removed on disk is seen by the next load.
//
// A file may be decoded ahead on a worker thread while the build goes on;
// nothing is forgotten or destroyed before such a decode has ended.
class PagePictures {
public:
    PagePictures() = default;
    PagePictures(const PagePictures &) = delete;
    PagePictures &operator=(const PagePictures &) = delete;
    ~PagePictures();

    bool exists(const QString &path);
    // Starts decoding an existing file on a worker thread; picture() then
    // waits for that decode instead of reading the file itself.
    void decodeAhead(const QString &path);
    // The file's decoded picture; a null picture when it cannot be read.
    QImage picture(const QString &path);
    void clear();

private:
    struct File {
        bool exists = false;
        std::optional<QImage> picture;
        std::shared_future<QImage> decoding;
    };
    File &file(const QString &path);

    QHash<QString, File> m_files;
};
