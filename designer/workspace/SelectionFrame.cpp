/*
 * Graphics item that draws the selection rectangle with its eight grips and turns press, drag and
 * release into new rectangles. press records the grip under the pointer and the starting
 * rectangle. Each drag rebuilds the rectangle from that start plus the total pointer offset, so
 * rounding does not accumulate, then places the frame and emits tracked. release emits released
 * only when a press started a drag. Hover moves only change the cursor.
 */
#include "SelectionFrame.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QPainter>

namespace studio {

namespace {
// Above every object of the page.
constexpr qreal FrameZ = 1e9;
// The smallest width and height a drag can leave.
constexpr qreal MinimumSide = 1;
} // namespace

SelectionFrame::SelectionFrame() {
    setObjectName(QStringLiteral("Selection1"));
    setZValue(FrameZ);
    setAcceptHoverEvents(true);
    hide();
}

void SelectionFrame::place(const QRectF &rect) {
    // This must come before m_rect changes, because boundingRect depends on it.
    prepareGeometryChange();
    m_rect = rect;
    update();
}

QRectF SelectionFrame::boundingRect() const {
    // A margin of a full grip on each side covers the grips, which stick out half their size past
    // the edges.
    const qreal margin = GripSize;
    return m_rect.adjusted(-margin, -margin, margin, margin);
}

QRectF SelectionFrame::gripRect(Grip grip) const {
    const qreal half = GripSize / 2;
    const QPointF centre = m_rect.center();
    QPointF at;
    switch (grip) {
    case Grip::Left:
        at = QPointF(m_rect.left(), centre.y());
        break;
    case Grip::Right:
        at = QPointF(m_rect.right(), centre.y());
        break;
    case Grip::Top:
        at = QPointF(centre.x(), m_rect.top());
        break;
    case Grip::Bottom:
        at = QPointF(centre.x(), m_rect.bottom());
        break;
    case Grip::TopLeft:
        at = m_rect.topLeft();
        break;
    case Grip::TopRight:
        at = m_rect.topRight();
        break;
    case Grip::BottomLeft:
        at = m_rect.bottomLeft();
        break;
    case Grip::BottomRight:
        at = m_rect.bottomRight();
        break;
    case Grip::None:
    case Grip::Move:
        return QRectF();
    }
    // The grip is centred on its point. With a left edge at 10, the Left grip spans x 7 to 13.
    return QRectF(at - QPointF(half, half), QSizeF(GripSize, GripSize));
}

SelectionFrame::Grip SelectionFrame::gripAt(const QPointF &at) const {
    // Corners are tested first, so they win where they overlap side grips on small frames. Each
    // hit area is 2 units larger on every side, so a 6-unit grip takes hits across 10 units.
    for (Grip grip : {Grip::TopLeft, Grip::TopRight, Grip::BottomLeft, Grip::BottomRight,
                      Grip::Left, Grip::Right, Grip::Top, Grip::Bottom}) {
        if (gripRect(grip).adjusted(-2, -2, 2, 2).contains(at))
            return grip;
    }
    // A point inside the frame but on no grip moves the frame.
    return m_rect.contains(at) ? Grip::Move : Grip::None;
}

void SelectionFrame::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    // A pen width of 0 is cosmetic, so the lines stay one pixel wide at any zoom.
    painter->setPen(QPen(QColor(0x1E, 0x90, 0xFF), 0, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(m_rect);
    painter->setPen(QPen(QColor(0x1E, 0x90, 0xFF), 0));
    painter->setBrush(Qt::white);
    for (Grip grip : {Grip::TopLeft, Grip::TopRight, Grip::BottomLeft, Grip::BottomRight,
                      Grip::Left, Grip::Right, Grip::Top, Grip::Bottom})
        painter->drawRect(gripRect(grip));
}

void SelectionFrame::press(const QPointF &at) {
    m_grip = gripAt(at);
    m_pressedAt = at;
    m_pressedRect = m_rect;
}

void SelectionFrame::drag(const QPointF &to) {
    // A press that landed outside the frame starts no drag.
    if (m_grip == Grip::None)
        return;
    const QPointF delta = to - m_pressedAt;
    // Starting from m_pressedRect, not m_rect, means every step applies the whole offset to the
    // rectangle as it was at the press.
    QRectF rect = m_pressedRect;
    switch (m_grip) {
    case Grip::Move:
        rect.translate(delta);
        break;
    case Grip::Left:
        rect.setLeft(rect.left() + delta.x());
        break;
    case Grip::Right:
        rect.setRight(rect.right() + delta.x());
        break;
    case Grip::Top:
        rect.setTop(rect.top() + delta.y());
        break;
    case Grip::Bottom:
        rect.setBottom(rect.bottom() + delta.y());
        break;
    case Grip::TopLeft:
        rect.setTopLeft(rect.topLeft() + delta);
        break;
    case Grip::TopRight:
        rect.setTopRight(rect.topRight() + delta);
        break;
    case Grip::BottomLeft:
        rect.setBottomLeft(rect.bottomLeft() + delta);
        break;
    case Grip::BottomRight:
        rect.setBottomRight(rect.bottomRight() + delta);
        break;
    case Grip::None:
        break;
    }
    // Normalizing lets an edge dragged past the opposite edge flip the rectangle. Both sides are
    // then held at MinimumSide or more.
    rect = rect.normalized();
    rect.setSize(rect.size().expandedTo(QSizeF(MinimumSide, MinimumSide)));
    const bool corner = m_grip == Grip::TopLeft || m_grip == Grip::TopRight ||
                        m_grip == Grip::BottomLeft || m_grip == Grip::BottomRight;
    // For example, a 100×50 press gives a ratio of 2, so a width of 120 gives a height of 60. Top
    // grips move the top edge and keep the bottom; bottom grips keep the top.
    if (m_proportional && corner && m_pressedRect.height() > 0) {
        // The width leads; the height follows the ratio the object had.
        const qreal ratio = m_pressedRect.width() / m_pressedRect.height();
        const qreal height = rect.width() / ratio;
        if (m_grip == Grip::TopLeft || m_grip == Grip::TopRight)
            rect.setTop(rect.bottom() - height);
        else
            rect.setHeight(height);
    }
    // Position and size are rounded to whole units, so 10.4 becomes 10.
    place(QRectF(QPointF(qRound(rect.x()), qRound(rect.y())),
                 QSizeF(qRound(rect.width()), qRound(rect.height()))));
    emit tracked(m_rect);
}

void SelectionFrame::release() {
    // A release with no drag emits nothing.
    if (m_grip == Grip::None)
        return;
    m_grip = Grip::None;
    emit released();
}

void SelectionFrame::hoverMoveEvent(QGraphicsSceneHoverEvent *event) {
    // The cursor shows what a press at this point would do.
    switch (gripAt(event->pos())) {
    case Grip::Left:
    case Grip::Right:
        setCursor(Qt::SizeHorCursor);
        break;
    case Grip::Top:
    case Grip::Bottom:
        setCursor(Qt::SizeVerCursor);
        break;
    case Grip::TopLeft:
    case Grip::BottomRight:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case Grip::TopRight:
    case Grip::BottomLeft:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case Grip::Move:
        setCursor(Qt::SizeAllCursor);
        break;
    case Grip::None:
        unsetCursor();
        break;
    }
}

void SelectionFrame::hoverLeaveEvent(QGraphicsSceneHoverEvent *) {
    unsetCursor();
    emit left();
}

} // namespace studio
