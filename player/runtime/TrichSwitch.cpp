/*
 * A two-state switch item for the page scene whose whole appearance lives in one
 * draw::RichSwitchLook value, m_look. Every setter copies m_look, changes some fields and passes
 * the copy to setLook, which repaints and announces size changes. paint hands the look to
 * draw::paintRichSwitch, and boundingRect is the look's size. SetRichSwitchAttr loads colours,
 * state and actions from the page document, and GetRichSwitchPara reports the current state as
 * text.
 */
#include "TrichSwitch.h"

#include "PageObject.h"
#include "draw/PagePainter.h"
#include "draw/SizeLimits.h"
#include "page/ElementReader.h"
#include "page/ObjectActions.h"
#include "page/PageDocument.h"
#include "page/RichElements.h"

#include <QPainter>

TrichSwitch::TrichSwitch(QGraphicsItem *parent) : PointerItem(parent) {
    setObjectKind(this, ObjectKind::TrichSwitch);
    setObjectTag(this, -1);
    setAcceptedMouseButtons(Qt::LeftButton);
    // Until the first refreshSize the body shows a transparent fill.
    m_look.radius = 6;
    m_look.bodyColour = 0;
    // The knob starts with zero size, two units in from the corner; refreshSize replaces it with
    // one sized from the body.
    m_look.knob = QRectF(2, 2, 0, 0);
    m_look.knobRadius = 6;
    m_look.caption.wordWrap = false;
}

void TrichSwitch::setSize(const QSizeF &wanted) {
    // The wanted size first goes through draw::limits::size, and the transform origin then follows
    // the centre of the clamped size.
    const QSizeF size = draw::limits::size(wanted);
    draw::RichSwitchLook look = m_look;
    look.size = size;
    setLook(look);
    setTransformOriginPoint(size.width() / 2, size.height() / 2);
}

void TrichSwitch::setText(const QString &text) {
    SwtichFullText = text;
    // Only the first bar splits: "On|Off|x" gives "On" and "Off|x", while text without a bar keeps
    // the previous on and off texts.
    const qsizetype bar = text.indexOf(u'|');
    if (bar >= 0) {
        SwtichOnText = text.left(bar);
        SwtichOffText = text.mid(bar + 1);
    }
    draw::RichSwitchLook look = m_look;
    look.caption.text = m_on ? SwtichOnText : SwtichOffText;
    setLook(look);
}

void TrichSwitch::setIsPressed(bool on) {
    m_on = on;
    draw::RichSwitchLook look = m_look;
    // The knob keeps its width and only its left edge moves, to where draw::switchKnobLeft places
    // it for this state.
    look.knob.moveLeft(draw::switchKnobLeft(look.size, look.knob.width(), on));
    look.bodyColour = on ? SwtichOnColor : SwtichOffColor;
    look.caption.text = on ? SwtichOnText : SwtichOffText;
    setLook(look);
}

void TrichSwitch::refreshSize() {
    draw::RichSwitchLook look = m_look;
    look.knobColour = SwtichButtonColor;
    look.bodyColour = SwtichOffColor;
    look.caption.text = SwtichOffText;
    look.knob = draw::switchKnob(look.size, false);
    look.knobRadius = look.radius;
    look.borderWidth = 0;
    setLook(look);
}

void TrichSwitch::acceptTouchesByType() {
    setAcceptedMouseButtons(isTouchable() ? Qt::LeftButton : Qt::NoButton);
}

void TrichSwitch::SetRichSwitchAttr(const page::PageDocument &doc, int xmlId) {
    const page::ElementReader element(doc, xmlId);
    const page::RichSwitchElement toggle = page::RichSwitchElement::read(element, m_look);
    SwtichOffColor = toggle.offColour;
    SwtichOnColor = toggle.onColour;
    SwtichButtonColor = toggle.knobColour;
    // The look goes in before setIsPressed, which copies m_look and reads the three colours stored
    // just above.
    setLook(toggle.look);
    setIsPressed(toggle.isPressed);

    const page::ObjectActions actions = page::ObjectActions::read(element);
    Task = actions.Task;
    // A switch's on action is read whether or not the multi-action set is in use.
    onDownTask = actions.onDown;
    isMutiTask = actions.isMutiTask;
    LocTask = actions.LocTask;
    if (isMutiTask) {
        NextUI = actions.NextUI;
        FlashSytle = actions.FlashSytle;
    }
    ButtonType = toggle.type;
    acceptTouchesByType();
    isMutiSelect = false;
}

QString TrichSwitch::GetRichSwitchPara(const QString &nameAttribute) const {
    // For an on switch with ButtonType 2 and name "x" the result is "1&bt=2&name=x".
    return (m_on ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral("&bt=") +
           QString::number(ButtonType) + QStringLiteral("&name=") + nameAttribute;
}

QRectF TrichSwitch::boundingRect() const {
    return QRectF(QPointF(0, 0), m_look.size);
}

void TrichSwitch::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    draw::paintRichSwitch(*painter, m_look);
}

void TrichSwitch::setLook(const draw::RichSwitchLook &look) {
    // prepareGeometryChange has to come before m_look changes, because boundingRect is read from
    // m_look.size.
    if (look.size != m_look.size)
        prepareGeometryChange();
    m_look = look;
    update();
}
