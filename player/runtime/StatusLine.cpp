/*
 * Draws a bar at the top of the scene, above page items, with a centred white label. Messages and
 * notes stay for a count of tick() calls, and a click hides the bar. A note is skipped while
 * isShowingMessage() holds, and a success message is filled with the success colour instead of the
 * fill colour.
 */
#include "StatusLine.h"

#include "Messages.h"
#include "TextObject.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {
// Display and hide both set this again, so the bar stays above items added later.
constexpr qreal TopZ = 1e6;
const QColor SuccessColour = QColor::fromRgba(0xFF2E8B57);
} // namespace

StatusLine::StatusLine(QGraphicsItem *parent)
    : QGraphicsObject(parent), m_fill(QColor::fromRgba(0xFFDC143C)), m_label(new TextObject(this)) {
    setObjectName(QStringLiteral("LayoutStatus"));
    m_label->setObjectName(QStringLiteral("SystemLabelTips"));
    m_label->setAcceptedMouseButtons(Qt::NoButton);
    m_label->setColour(Qt::white);
    m_label->setFontSize(16);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setText(QString::fromUtf8(messages::StatusInitialText));
    // The width stays zero until setWidth gives one.
    m_label->setSize(QSizeF(0, Height));
    setZValue(TopZ);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void StatusLine::setWidth(qreal width) {
    // An unchanged width returns early, skipping a needless geometry change.
    if (qFuzzyCompare(width, m_width))
        return;
    prepareGeometryChange();
    m_width = width;
    m_label->setSize(QSizeF(width, Height));
}

QString StatusLine::text() const {
    return m_label->text();
}

QColor StatusLine::shownColour() const {
    return m_showsSuccess ? SuccessColour : m_fill;
}

void StatusLine::setFillColour(const QColor &colour) {
    m_fill = colour;
    update();
}

void StatusLine::ShowInfoBox(const QString &info, int, int, int delays) {
    showMessage(info, delays, false);
}

void StatusLine::ShowSuccess(const QString &info, int delays) {
    showMessage(info, delays, true);
}

void StatusLine::showMessage(const QString &info, int delays, bool success) {
    // Empty text, or any text once closing, is ignored and the current display stays as is.
    if (m_closing || info.isEmpty())
        return;
    m_showsMessage = true;
    display(info, delays, success);
}

void StatusLine::ShowNote(const QString &info, int delays) {
    if (m_closing || info.isEmpty() || isShowingMessage())
        return;
    m_showsMessage = false;
    display(info, delays, false);
}

void StatusLine::display(const QString &info, int delays, bool success) {
    m_delay = delays;
    m_showsSuccess = success;
    // Short displays get a more transparent bar: delays 3 gives opacity 0.45, while 0 or 10 gives
    // 0.95.
    m_rectOpacity = (delays >= 1 && delays <= 5) ? 0.45 : 0.95;
    m_label->setText(info);
    setPos(pos().x(), 0);
    setZValue(TopZ);
    show();
    update();
}

void StatusLine::HideInfoBox() {
    // A delay of -1 leaves tick() nothing to count down.
    m_delay = -1;
    setZValue(TopZ);
    hide();
}

void StatusLine::tick() {
    // A delay of zero or less means no countdown, so the bar stays until it is hidden. With delays
    // 2, the second tick hides it.
    if (m_delay <= 0)
        return;
    --m_delay;
    if (m_delay < 1)
        hide();
}

QRectF StatusLine::boundingRect() const {
    return QRectF(0, 0, m_width, Height);
}

void StatusLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    painter->save();
    painter->setOpacity(m_rectOpacity);
    painter->fillRect(boundingRect(), shownColour());
    painter->restore();
}

void StatusLine::mousePressEvent(QGraphicsSceneMouseEvent *event) {
    // The press is accepted so it does not reach items below; any click dismisses the bar.
    event->accept();
    HideInfoBox();
}
