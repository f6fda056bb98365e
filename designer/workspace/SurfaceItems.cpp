/*
 * Tags graphics items with element keys stored in QGraphicsItem data slots, and paints the items
 * of the design surface. itemTag turns a key into an xml id through the document of the item's
 * SurfaceScene. Sized items and rich shapes clamp their size through the size limits and put their
 * transform origin at their centre.
 */
#include "SurfaceItems.h"

#include "DesignSurface.h"
#include "draw/SizeLimits.h"
#include "page/PageDocument.h"

#include <QPainter>

namespace studio {

namespace {
// Data slot indices; the two must stay different.
constexpr int ElementKey = 0;
constexpr int UnreadableKey = 1;
} // namespace

int itemKey(const QGraphicsItem *item) {
    return item->data(ElementKey).toInt();
}

void setItemKey(QGraphicsItem *item, int key) {
    item->setData(ElementKey, key);
}

// NoTag is returned when the item is not in a SurfaceScene, when its key is 0 or below, or when
// the document returns a negative id for the key.
int itemTag(const QGraphicsItem *item) {
    const auto *scene = dynamic_cast<const SurfaceScene *>(item->scene());
    const int key = itemKey(item);
    if (!scene || key <= 0)
        return NoTag;
    const int xmlId = scene->document().xmlIdOfKey(key);
    return xmlId >= 0 ? xmlId : NoTag;
}

void markUnreadable(QGraphicsItem *item) {
    item->setData(UnreadableKey, true);
}

bool hasUnreadableValue(const QGraphicsItem *item) {
    return item->data(UnreadableKey).toBool();
}

void SizedObject::setSize(const QSizeF &size) {
    prepareGeometryChange();
    m_size = draw::limits::size(size);
    // Setting the origin at the centre makes rotation and scaling pivot around the middle of the
    // item.
    setTransformOriginPoint(m_size.width() / 2, m_size.height() / 2);
}

QRectF SizedObject::boundingRect() const {
    return QRectF(QPointF(0, 0), m_size);
}

TmyImage::TmyImage(QGraphicsItem *parent) : SizedObject(parent) {}

void TmyImage::setPicture(const QImage &picture) {
    // Converting once here means paint never has to convert the picture.
    m_picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    update();
}

void TmyImage::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    // In natural-size mode the picture is drawn at its own pixel size, not stretched to the item
    // box.
    const QRectF box = m_naturalSize ? QRectF(QPointF(0, 0), m_picture.size()) : boundingRect();
    draw::paintPicture(*painter, box, m_picture);
}

TmyLabel::TmyLabel(QGraphicsItem *parent) : SizedObject(parent) {}

void TmyLabel::setLook(const draw::TextLook &look) {
    m_look = look;
    update();
}

void TmyLabel::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    draw::paintText(*painter, boundingRect(), m_look);
}

TrichRect::TrichRect(QGraphicsItem *parent) : QGraphicsObject(parent) {}

void TrichRect::setLook(const draw::RichRectLook &look) {
    prepareGeometryChange();
    m_look = look;
    // Only the size is clamped; the rest of the look is kept as given.
    m_look.size = draw::limits::size(look.size);
    setTransformOriginPoint(m_look.size.width() / 2, m_look.size.height() / 2);
    update();
}

QRectF TrichRect::boundingRect() const {
    // The bounding box grows by the glow margin on every side, so the glow lies inside the area
    // the scene repaints.
    const qreal margin = draw::glowMargin(m_look);
    return QRectF(QPointF(0, 0), m_look.size).adjusted(-margin, -margin, margin, margin);
}

void TrichRect::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    // The glow is painted first, so the rectangle is drawn over it.
    m_glow.paint(*painter, m_look);
    draw::paintRichRect(*painter, m_look);
}

TrichSwitch::TrichSwitch(QGraphicsItem *parent) : QGraphicsObject(parent) {}

void TrichSwitch::setLook(const draw::RichSwitchLook &look) {
    prepareGeometryChange();
    m_look = look;
    m_look.size = draw::limits::size(look.size);
    setTransformOriginPoint(m_look.size.width() / 2, m_look.size.height() / 2);
    update();
}

QRectF TrichSwitch::boundingRect() const {
    return QRectF(QPointF(0, 0), m_look.size);
}

void TrichSwitch::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    draw::paintRichSwitch(*painter, m_look);
}

TEventObj::TEventObj(const QString &mark, QGraphicsItem *parent)
    : SizedObject(parent), m_mark(mark) {}

void TEventObj::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    // The icon, if set, fills the box. Otherwise a dashed, tinted placeholder shows the mark text.
    if (!m_icon.isNull()) {
        draw::paintPicture(*painter, boundingRect(), m_icon);
        return;
    }
    painter->setPen(QPen(QColor(0x40, 0x80, 0xC0), 1, Qt::DashLine));
    painter->setBrush(QColor(0x40, 0x80, 0xC0, 40));
    // Insetting by half a unit keeps the one-unit pen inside the box.
    painter->drawRect(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5));
    painter->setPen(QColor(0x20, 0x50, 0x90));
    painter->drawText(boundingRect(), Qt::AlignCenter, m_mark);
}

} // namespace studio
