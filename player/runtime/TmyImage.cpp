/*
 * A picture object that paints its picture stretched over its own box. Pictures come from the
 * shared cache by path or are set directly. resetForReuse clears the actions and state that a
 * pooled object carried from its previous page.
 */
#include "TmyImage.h"

#include "PageObject.h"
#include "PictureCache.h"
#include "draw/PagePainter.h"

TmyImage::TmyImage(QGraphicsItem *parent) : PointerItem(parent) {
    setObjectKind(this, ObjectKind::TmyImage);
    setObjectTag(this, -1);
}

bool TmyImage::loadPicture(const QString &path) {
    QImage image = PictureCache::shared().picture(path);
    if (image.isNull())
        return false;
    m_picture = image;
    update();
    return true;
}

void TmyImage::clearPicture() {
    m_picture = QImage();
    update();
}

void TmyImage::setPicture(const QImage &picture) {
    // Every picture set directly is stored as premultiplied ARGB, whatever the format of the
    // source.
    m_picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    update();
}

void TmyImage::setSize(const QSizeF &size) {
    if (size == m_size)
        return;
    prepareGeometryChange();
    m_size = size;
    setTransformOriginPoint(size.width() / 2, size.height() / 2);
}

void TmyImage::resetForReuse() {
    hide();
    isButton = false;
    ButtonType = 0;
    GroupTag.clear();
    Task.clear();
    // A pooled picture must not carry another page's actions into this one.
    isMutiTask = false;
    NextUI.clear();
    LocTask.clear();
    FlashSytle.clear();
    onDownTask.clear();
    onMoveTask.clear();
    Percent = 0;
    setRotation(0);
    // The tag goes back to -1, as given at construction.
    setObjectTag(this, -1);
    LastURL.clear();
    CacheBitmap.reset();
}

bool TmyImage::leavesWhenSlidOff() const {
    // Returns false for dragged kinds, so sliding the finger off a knob, slider or level display
    // does not end the press.
    return !page::isDragged(kind());
}

QRectF TmyImage::boundingRect() const {
    return QRectF(QPointF(0, 0), m_size);
}

void TmyImage::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    draw::paintPicture(*painter, boundingRect(), m_picture);
}
