/*
 * Draws a text inside its own box with the draw helpers. Each setter that changes the text or font
 * size refits the box when automatic sizing is on, then repaints. The measured extent is cached
 * and measured again only when the text or font size differs from the ones it was measured for.
 */
#include "TextObject.h"

#include "PageObject.h"
#include "draw/PagePainter.h"
#include "draw/SizeLimits.h"

TextObject::TextObject(QGraphicsItem *parent) : PointerItem(parent) {
    setObjectKind(this, ObjectKind::TLabel);
    setObjectTag(this, -1);
}

void TextObject::setText(const QString &text) {
    m_text = text;
    fitToText();
    update();
}

void TextObject::setFontSize(int size) {
    // The size passes through the draw limits before it is stored, so fontSize() may differ from
    // the value given.
    m_fontSize = draw::limits::fontPixelSize(size);
    fitToText();
    update();
}

void TextObject::setColour(const QColor &colour) {
    m_colour = colour;
    update();
}

void TextObject::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void TextObject::setAutoSize(bool on) {
    m_autoSize = on;
    fitToText();
}

void TextObject::setSize(const QSizeF &size) {
    if (size == m_size)
        return;
    // prepareGeometryChange must come before m_size changes, since the bounding rect follows it.
    // The origin is kept at the centre so that rotation and scale turn about it.
    prepareGeometryChange();
    m_size = size;
    setTransformOriginPoint(size.width() / 2, size.height() / 2);
}

QFont TextObject::font() const {
    return draw::textFont(m_fontSize);
}

draw::TextLook TextObject::look() const {
    return draw::TextLook{m_text, m_fontSize, m_colour, m_alignment};
}

QSize TextObject::extent() const {
    // The cached extent starts invalid, so the first call always measures.
    if (!m_measuredExtent.isValid() || m_measuredFontSize != m_fontSize ||
        m_measuredText != m_text) {
        m_measuredExtent = draw::textExtent(look());
        m_measuredText = m_text;
        m_measuredFontSize = m_fontSize;
    }
    return m_measuredExtent;
}

int TextObject::GetTXTWidth() const {
    return extent().width();
}

int TextObject::GetTXTHeight() const {
    return extent().height();
}

void TextObject::fitToText() {
    if (m_autoSize)
        setSize(QSizeF(extent()));
}

QRectF TextObject::boundingRect() const {
    return QRectF(QPointF(0, 0), m_size);
}

void TextObject::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    draw::paintText(*painter, boundingRect(), look());
}
