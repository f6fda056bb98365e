#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

namespace page {
class PageDocument;
}

namespace studio {

// Where a group of new objects (a template's, or one picture button) goes:
// its objects keep their places relative to each other, and the group's
// top-left corner goes to the drop point, moved in so that the whole group
// lies in the page; a group larger than the page starts at its side.

// The rectangle the group's objects take, captions included, measured by
// making them on a surface of their own with the project's pictures. The
// group holds object elements only.
QRect groupBounds(const page::PageDocument &group, const QString &projectRoot);
// The group's objects on an empty page of that size, at their own places,
// with the pictures of `pictureFolder`, drawn as large as fits in `box`.
QImage drawGroup(const page::PageDocument &group, const QSize &pageSize,
                 const QString &pictureFolder, const QSize &box);
// Where the group's top-left corner goes for a drop at that point.
QPoint placeGroup(const QRect &bounds, const QPoint &at, const QSize &page);
// Moves an element's object; a button in a background moves with it.
void moveElement(page::PageDocument &doc, int xmlId, const QPoint &by);

} // namespace studio
