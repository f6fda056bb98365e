/*
 * Gives page code one place to read and change an object's size, scale and stacking position,
 * whatever its concrete class. Sizes go through a chain of qobject_cast checks, one per known
 * object class, with the bounding rectangle as the last resort. Stacking treats an item's
 * siblings, meaning its parent's children or the scene's top-level items, as a list ordered from
 * bottom to top. Positions are indexes into that list, and items are moved by writing z values.
 */
#include "ObjectGeometry.h"

#include "MediaObject.h"
#include "TextObject.h"
#include "TmyImage.h"
#include "TrichRect.h"
#include "TrichSwitch.h"
#include "WebObject.h"
#include "draw/SizeLimits.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

#include <algorithm>

namespace object_geometry {

namespace {

// Siblings in drawing order, the first drawn first.
QList<QGraphicsItem *> siblings(const QGraphicsItem *item) {
    // Qt returns a parent's children already sorted by stacking order, bottom first.
    if (QGraphicsItem *parent = item->parentItem())
        return parent->childItems();
    QList<QGraphicsItem *> topLevel;
    if (QGraphicsScene *scene = item->scene()) {
        // Ascending order lists the scene's items bottom first. Only items without a parent are
        // kept, so nested children never count as siblings. An item with neither parent nor scene
        // gets an empty list.
        const QList<QGraphicsItem *> all = scene->items(Qt::AscendingOrder);
        std::copy_if(all.begin(), all.end(), std::back_inserter(topLevel),
                     [](const QGraphicsItem *each) { return !each->parentItem(); });
    }
    return topLevel;
}

} // namespace

QSizeF objectSize(const QGraphicsObject *object) {
    if (auto *image = qobject_cast<const TmyImage *>(object))
        return image->size();
    if (auto *text = qobject_cast<const TextObject *>(object))
        return text->size();
    if (auto *rect = qobject_cast<const TrichRect *>(object))
        return rect->size();
    if (auto *toggle = qobject_cast<const TrichSwitch *>(object))
        return toggle->size();
    if (auto *web = qobject_cast<const WebObject *>(object))
        return web->size();
    if (auto *media = qobject_cast<const MediaObject *>(object))
        return media->size();
    if (auto *proxy = qobject_cast<const QGraphicsProxyWidget *>(object))
        return proxy->size();
    return object->boundingRect().size();
}

void setObjectSize(QGraphicsObject *object, const QSizeF &wanted) {
    // Every request is first limited by draw::limits::size, so callers may pass any value.
    const QSizeF size = draw::limits::size(wanted);
    if (auto *image = qobject_cast<TmyImage *>(object)) {
        image->setSize(size);
    } else if (auto *text = qobject_cast<TextObject *>(object)) {
        text->setSize(size);
    } else if (auto *rect = qobject_cast<TrichRect *>(object)) {
        rect->setSize(size);
    } else if (auto *toggle = qobject_cast<TrichSwitch *>(object)) {
        // The on state is read before resizing and set again after refreshSize, so the toggle ends
        // in the state it had before.
        const bool on = toggle->switch_is_on();
        toggle->setSize(size);
        toggle->refreshSize();
        toggle->setIsPressed(on);
    } else if (auto *web = qobject_cast<WebObject *>(object)) {
        web->setBounds(QRectF(web->pos(), size));
    } else if (auto *media = qobject_cast<MediaObject *>(object)) {
        media->setSize(size);
        // Rotation and scale pivot on the transform origin, so the origin moves to the new centre:
        // a 200 by 100 object turns about (100, 50).
        media->setTransformOriginPoint(size.width() / 2, size.height() / 2);
    } else if (auto *proxy = qobject_cast<QGraphicsProxyWidget *>(object)) {
        proxy->resize(size);
        proxy->setTransformOriginPoint(size.width() / 2, size.height() / 2);
    }
}

void setObjectScale(QGraphicsItem *item, qreal x, qreal y) {
    // Replaces the whole item transform instead of multiplying into it, so repeated calls do not
    // compound. Rotation is a separate property and is kept.
    item->setTransform(QTransform::fromScale(x, y));
}

int stackPosition(const QGraphicsItem *item) {
    // Gives -1 when the item has neither parent nor scene, because its sibling list is then empty.
    return int(siblings(item).indexOf(const_cast<QGraphicsItem *>(item)));
}

void moveToStackPosition(QGraphicsItem *item, int position) {
    QList<QGraphicsItem *> order = siblings(item);
    order.removeOne(item);
    // The position is clamped to the list left after removal: with three siblings, 10 puts the
    // item on top at index 2, and -4 puts it at the bottom.
    order.insert(qBound(0, position, int(order.size())), item);
    // Every sibling's z value is rewritten to its index, so the z values they had before are lost.
    for (int i = 0; i < order.size(); ++i)
        order[i]->setZValue(i);
}

void bringToFront(QGraphicsItem *item) {
    const QList<QGraphicsItem *> order = siblings(item);
    if (order.isEmpty() || order.constLast() == item)
        return;
    // Only this item's z changes, to one above the current top; an item already on top keeps its
    // value.
    item->setZValue(order.constLast()->zValue() + 1);
}

} // namespace object_geometry
