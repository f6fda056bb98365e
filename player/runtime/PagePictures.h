#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <optional>

// The picture files of one page build: each file is looked for and read
// once, however many objects show it. Made anew for every build, so that a
// file changed or removed on disk is seen by the next load.
class PagePictures {
public:
    bool exists(const QString &path);
    // The file's decoded picture; a null picture when it cannot be read.
    QImage picture(const QString &path);
    void clear() { m_files.clear(); }

private:
    struct File {
        bool exists = false;
        std::optional<QImage> picture;
    };
    File &file(const QString &path);

    QHash<QString, File> m_files;
};
