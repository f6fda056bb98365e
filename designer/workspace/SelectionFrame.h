#pragma once

#include <QGraphicsObject>

namespace studio {

// The selection frame `Selection1`: a rectangle with eight grips that the
// user drags to move or resize the selected object. It reports every step
// of a drag and its end; the object follows it, not the other way round.
class SelectionFrame : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr qreal GripSize = 6;

    SelectionFrame();

    // Places the frame without reporting a change.
    void place(const QRectF &rect);
    QRectF frameRect() const { return m_rect; }
    // Resizing by a corner keeps the width-to-height ratio.
    void setProportional(bool on) { m_proportional = on; }
    bool isProportional() const { return m_proportional; }
    bool isDragging() const { return m_grip != Grip::None; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The frame's drag, as the mouse gives it, in surface coordinates.
    void press(const QPointF &at);
    void drag(const QPointF &to);
    void release();

signals:
    void tracked(const QRectF &rect);
    void released();
    // The pointer left the frame.
    void left();

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    enum class Grip {
        None,
        Move,
        Left,
        Right,
        Top,
        Bottom,
        TopLeft,
        TopRight,
        BottomLeft,
        BottomRight
    };
    Grip gripAt(const QPointF &at) const;
    QRectF gripRect(Grip grip) const;

    QRectF m_rect;
    QRectF m_pressedRect;
    QPointF m_pressedAt;
    Grip m_grip = Grip::None;
    bool m_proportional = false;
};

} // namespace studio
