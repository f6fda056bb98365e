/*
 * Maps surface items to the page objects they stand for, and reads, sets and writes back those
 * objects' places and sizes. Size is read and set by the object's own kind (sized object, rich
 * rectangle, switch, widget proxy), and any other item falls back to its bounding rectangle.
 * writeGeometry turns the item's current state into element attributes, so it belongs after a move
 * or resize has been applied to the item. A container picture writes into its BG part; a button
 * inside a background also writes the background's place.
 */
#include "ObjectGeometry.h"

#include "SurfaceItems.h"
#include "draw/PagePainter.h"
#include "draw/SizeLimits.h"
#include "page/PageDocument.h"
#include "page/PageNames.h"
#include "page/ValueForms.h"

#include <QGraphicsProxyWidget>

namespace attr = page::names::attr;

namespace studio {

namespace {

// Index of the element's first part with exactly this name, or -1 when no part has it.
int partNamed(const page::PageDocument &doc, int xmlId, const char *name) {
    for (int part = 0; part < doc.partCount(xmlId); ++part) {
        if (doc.partName(xmlId, part) == QLatin1String(name))
            return part;
    }
    return -1;
}

// The element keeps its own form: a text's size comes from its text.
bool sizeIsWritten(const QGraphicsObject *object) {
    // Every object except a text label gets its width and height written.
    return !dynamic_cast<const TmyLabel *>(object);
}

} // namespace

// Climbs from the hit item to the nearest ancestor with a positive tag, never past a direct child
// of the work area. A label whose parent is a picture is first swapped for that picture. The
// result is null for a null item, for the work area itself, and when the item reached has no
// positive tag or is not a graphics object.
QGraphicsObject *objectOf(QGraphicsItem *item, const QGraphicsItem *workArea) {
    if (!item || item == workArea)
        return nullptr;
    if (dynamic_cast<TmyLabel *>(item) && item->parentItem() && item->parentItem() != workArea &&
        dynamic_cast<TmyImage *>(item->parentItem()))
        item = item->parentItem();
    // A widget's inner parts belong to its proxy.
    while (item->parentItem() && item->parentItem() != workArea && itemTag(item) < 1)
        item = item->parentItem();
    QGraphicsObject *object = item->toGraphicsObject();
    return object && itemTag(object) > 0 ? object : nullptr;
}

// Only a picture parent with the same tag counts, which means the two items come from one element.
TmyImage *backgroundOf(const QGraphicsItem *object) {
    auto *parent = dynamic_cast<TmyImage *>(object->parentItem());
    return parent && itemTag(parent) == itemTag(object) ? parent : nullptr;
}

// The kinds are tried in this order, so a class matching several takes the first branch.
QSizeF objectSize(const QGraphicsObject *object) {
    if (const auto *sized = dynamic_cast<const SizedObject *>(object))
        return sized->size();
    if (const auto *rect = dynamic_cast<const TrichRect *>(object))
        return rect->look().size;
    if (const auto *toggle = dynamic_cast<const TrichSwitch *>(object))
        return toggle->look().size;
    if (const auto *proxy = dynamic_cast<const QGraphicsProxyWidget *>(object))
        return proxy->size();
    return object->boundingRect().size();
}

// Objects of any other kind are left unchanged.
void setObjectSize(QGraphicsObject *object, const QSizeF &size) {
    if (auto *sized = dynamic_cast<SizedObject *>(object)) {
        sized->setSize(size);
    } else if (auto *rect = dynamic_cast<TrichRect *>(object)) {
        draw::RichRectLook look = rect->look();
        look.size = size;
        rect->setLook(look);
    } else if (auto *toggle = dynamic_cast<TrichSwitch *>(object)) {
        // A resized switch gets its knob anew.
        draw::RichSwitchLook look = toggle->look();
        look.size = size;
        // The knob is worked out again from the new size and the switch's current on state.
        look.knob = draw::switchKnob(size, toggle->switch_is_on);
        toggle->setLook(look);
    } else if (auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(object)) {
        // A proxy's size passes through draw::limits::size before the resize.
        proxy->resize(draw::limits::size(size));
    }
}

QRectF surfaceRect(const QGraphicsObject *object) {
    // pos() is relative to the parent, so a child is mapped to the scene. A button at (10, 5) in
    // an untransformed background at (100, 200) gets its frame at (110, 205).
    const QPointF topLeft =
        object->parentItem() ? object->parentItem()->mapToScene(object->pos()) : object->pos();
    return QRectF(topLeft, objectSize(object));
}

void writeGeometry(page::PageDocument &doc, const QGraphicsObject *object) {
    // The item's tag is its element's XML id.
    const int xmlId = itemTag(object);
    const QPointF pos = object->pos();
    const QSizeF size = objectSize(object);
    const auto *image = dynamic_cast<const TmyImage *>(object);
    // A picture that is not a button is a container: its place and size live in its BG part, not
    // on the element.
    const bool isContainer = image && !image->isButton;
    if (isContainer) {
        const int part = partNamed(doc, xmlId, page::names::BG);
        doc.setPartValue(xmlId, part, attr::X, page::writeRounded(pos.x()));
        doc.setPartValue(xmlId, part, attr::Y, page::writeRounded(pos.y()));
        doc.setPartValue(xmlId, part, attr::Width, page::writeRounded(size.width()));
        doc.setPartValue(xmlId, part, attr::Height, page::writeRounded(size.height()));
        return;
    }
    // For a button inside a background this place is relative to the background, since pos() is.
    doc.setValue(xmlId, attr::X, page::writeRounded(pos.x()));
    doc.setValue(xmlId, attr::Y, page::writeRounded(pos.y()));
    if (sizeIsWritten(object)) {
        doc.setValue(xmlId, attr::Width, page::writeRounded(size.width()));
        doc.setValue(xmlId, attr::Height, page::writeRounded(size.height()));
    }
    // Only the background's place is written here; its size is left as it is.
    if (const TmyImage *background = backgroundOf(object)) {
        const int part = partNamed(doc, xmlId, page::names::BG);
        doc.setPartValue(xmlId, part, attr::X, page::writeRounded(background->pos().x()));
        doc.setPartValue(xmlId, part, attr::Y, page::writeRounded(background->pos().y()));
    }
}

} // namespace studio
