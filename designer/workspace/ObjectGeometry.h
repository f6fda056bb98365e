#pragma once

#include <QRectF>

class QGraphicsItem;
class QGraphicsObject;

namespace page {
class PageDocument;
}

namespace studio {

class TmyImage;

// What a click on an item means: the object it belongs to. A caption means
// its picture; the work area and unbound items mean none.
QGraphicsObject *objectOf(QGraphicsItem *item, const QGraphicsItem *workArea);
// The background picture a button sits in, or none.
TmyImage *backgroundOf(const QGraphicsItem *object);

QSizeF objectSize(const QGraphicsObject *object);
void setObjectSize(QGraphicsObject *object, const QSizeF &size);
// The object's rectangle on the surface: where the selection frame goes.
QRectF surfaceRect(const QGraphicsObject *object);

// Writes the object's place and size into its element: a button inside its
// background keeps its place relative to it, and the background its own.
void writeGeometry(page::PageDocument &doc, const QGraphicsObject *object);

} // namespace studio
