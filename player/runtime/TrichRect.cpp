/*
 * A drawn rectangle whose whole appearance is one RichRectLook. Every change copies the look,
 * edits the copy and hands it to setLook, which announces a geometry change when the size or glow
 * margin changes, then repaints. SetRichRectAttr loads the look, type, opacities and actions from
 * a page element. Whether the rectangle is touchable decides if it takes the left button, and a
 * press shows either the second opacity or the glow.
 */
#include "TrichRect.h"

#include "PageObject.h"
#include "draw/SizeLimits.h"
#include "page/ElementReader.h"
#include "page/ObjectActions.h"
#include "page/PageDocument.h"
#include "page/PageSettings.h"
#include "page/RichElements.h"

#include <QPainter>

#include <optional>

namespace {

// The gradient's start colour is also the fill colour.
void setGradient(draw::RichRectLook &look, QRgb from, QRgb to) {
    look.fillColour = from;
    look.gradientEnd = to;
}

} // namespace

TrichRect::TrichRect(QGraphicsItem *parent) : PointerItem(parent) {
    setObjectKind(this, ObjectKind::TrichRect);
    setObjectTag(this, -1);
    setAcceptedMouseButtons(Qt::LeftButton);
}

// The size is clamped by the draw limits first, and the origin is centred on the clamped size.
void TrichRect::setSize(const QSizeF &wanted) {
    const QSizeF size = draw::limits::size(wanted);
    draw::RichRectLook look = m_look;
    look.size = size;
    setLook(look);
    setTransformOriginPoint(size.width() / 2, size.height() / 2);
}

void TrichRect::setText(const QString &text) {
    draw::RichRectLook look = m_look;
    look.caption.text = text;
    setLook(look);
}

void TrichRect::acceptTouchesByType() {
    setAcceptedMouseButtons(isTouchable() ? Qt::LeftButton : Qt::NoButton);
}

void TrichRect::SetRichRectAttr(const page::PageDocument &doc, int xmlId) {
    const page::ElementReader element(doc, xmlId);
    const page::RichRectElement rect = page::RichRectElement::read(element, m_look);
    usrFillColor1 = rect.gradientColour;
    ButtonType = rect.type;
    acceptTouchesByType();
    setLook(rect.look);

    Alpha1 = rect.alpha;
    // Alpha values are percentages: 100 gives full opacity, 50 half.
    setOpacity(Alpha1 / 100);
    Alpha2 = rect.alpha2;

    const page::ObjectActions actions = page::ObjectActions::read(element);
    Task = actions.Task;
    isMutiTask = actions.isMutiTask;
    LocTask = actions.LocTask;
    // NextUI, onDownTask and FlashSytle are read only for multi-task elements; otherwise they keep
    // their previous values.
    if (isMutiTask) {
        NextUI = actions.NextUI;
        onDownTask = actions.onDown;
        FlashSytle = actions.FlashSytle;
    }
}

void TrichRect::SetRectSides(int id) {
    draw::RichRectLook look = m_look;
    // An id with no known sides leaves the sides unchanged.
    look.sides = page::sidesOf(id).value_or(look.sides);
    setLook(look);
}

void TrichRect::SetRichRectBGcolor(const page::PageSettings &settings) {
    draw::RichRectLook look = m_look;
    look.radius = 0;
    look.borderWidth = 0;
    // A missing page colour gives a fill of 0; corners and border are zeroed so the rectangle
    // fills as a plain background.
    look.fillColour = settings.color.value_or(0);
    look.gradientEnd = settings.color1;
    setLook(look);
}

void TrichRect::ChangeRichRectArrt(int cType, uint32_t val1, uint32_t val2, int val3,
                                   uint32_t val4) {
    draw::RichRectLook look = m_look;
    // cType picks the change: 0 sets the gradient and glow, 1 the gradient, 2 the glow alone, 3
    // the border colour and 4 the border width. Any other value changes nothing and skips the
    // repaint.
    switch (cType) {
    case 0:
        setGradient(look, val1, val2);
        setGlow(look, val3, val4, true);
        break;
    case 1:
        setGradient(look, val1, val2);
        break;
    case 2:
        // The width comes in as a colour-sized word; it is a signed number.
        setGlow(look, int32_t(val1), val2, true);
        break;
    case 3:
        look.borderColour = val1;
        break;
    case 4:
        look.borderWidth = int32_t(val1);
        break;
    default:
        return;
    }
    setLook(look);
}

void TrichRect::setPressedLook(bool pressed) {
    if (!isTouchable())
        return;
    // Without a glow, a press shows by opacity: Alpha2 while pressed, Alpha1 after. With a glow,
    // the glow is on while pressed, and always for type 0.
    if (m_look.glowWidth <= 0) {
        setOpacity((pressed ? Alpha2 : Alpha1) / 100);
        return;
    }
    draw::RichRectLook look = m_look;
    look.glowOn = pressed || ButtonType == 0;
    setLook(look);
}

QRectF TrichRect::boundingRect() const {
    // The bounds grow by the glow margin on each side while shape() keeps the bare rectangle, so
    // the glow is painted but does not take presses.
    const qreal margin = draw::glowMargin(m_look);
    return QRectF(QPointF(0, 0), m_look.size).adjusted(-margin, -margin, margin, margin);
}

QPainterPath TrichRect::shape() const {
    QPainterPath path;
    path.addRect(QRectF(QPointF(0, 0), m_look.size));
    return path;
}

void TrichRect::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    m_glow.paint(*painter, m_look);
    draw::paintRichRect(*painter, m_look);
}

void TrichRect::setLook(const draw::RichRectLook &look) {
    // Only a change of size or glow margin changes boundingRect, so only then must
    // prepareGeometryChange run before m_look is replaced.
    if (look.size != m_look.size || draw::glowMargin(look) != draw::glowMargin(m_look))
        prepareGeometryChange();
    m_look = look;
    update();
}
