#pragma once

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

// A plain picture file of that size, its folder made on the way: what the
// tests' pages show.
inline void writePicture(const QString &path, QSize size) {
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    QDir().mkpath(QFileInfo(path).absolutePath());
    picture.save(path);
}
