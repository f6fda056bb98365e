#pragma once

#include <optional>

#include <QGraphicsObject>
#include <QGraphicsView>

namespace studio {

class SelectionFrame;

// The scroll box `MainFramedScrollBox` showing the design surface at its
// zoom. A press on an object selects it and at once lets it be dragged by
// its frame; a press elsewhere on the page clears the selection.
class DesignView : public QGraphicsView {
    Q_OBJECT
public:
    DesignView(QGraphicsScene *scene, SelectionFrame &frame, QGraphicsItem *workArea);

    // 10 to 150, in percent, about the middle of the view.
    void setZoom(int percent);
    // The page point under that point of the view stays under it, as far
    // as the page can be scrolled (a page smaller than the view stays in
    // its middle).
    void zoomAt(int percent, const QPoint &viewPoint);
    // The largest zoom at which the whole page shows without scrolling.
    void fitPage();
    // A page smaller than the view sits in its middle (the view's alignment);
    // a larger one shows from its top-left corner.
    void CenterWorkArea();
    int zoom() const { return m_zoom; }
    // "显示边框": a thin frame around every object; "显示网格": guide lines
    // at the quarters of the page; both grey or hidden in demonstration mode.
    void setShowFrames(bool on);
    void setShowGuides(bool on);
    void setDemoMode(bool on);
    // The lines a dragged selection snaps to, drawn while it is dragged.
    void setSnapGuides(const QList<QLineF> &guides);
    // The page point where the popup menu was opened last.
    QPoint menuPoint() const { return m_menuPoint; }

signals:
    void zoomChanged(int percent);
    void objectPressed(QGraphicsObject *object, Qt::KeyboardModifiers modifiers,
                       Qt::MouseButton button);
    void backgroundPressed();
    // A rectangle drawn over the empty surface; with Shift or Ctrl it adds.
    void bandChosen(const QRectF &rect, bool adding);
    void selectAllPressed();
    void escapePressed();
    // Arrow keys reach the selection, not the scroll bars.
    void arrowPressed(int dx, int dy);
    // Delete acts on the page only while the page has the keyboard; in any
    // box it belongs to the box.
    void deleteReleased();
    // In demonstration mode presses go to the objects as on a panel.
    void demoPressed(QGraphicsObject *object, const QPointF &at);
    void demoMoved(const QPointF &to);
    void demoReleased();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // Ctrl and the wheel zoom about the pointer; the wheel alone scrolls.
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    SelectionFrame &m_frame;
    QGraphicsItem *m_workArea;
    int m_zoom = 100;
    // Wheel turns too small for a step of zoom yet, kept for the next.
    int m_wheelRest = 0;
    bool m_showFrames = true;
    bool m_showGuides = false;
    bool m_demoMode = false;
    QList<QLineF> m_snapGuides;
    QPoint m_menuPoint;
    bool m_dragging = false;
    std::optional<QPointF> m_bandStart;
    QRectF m_band;
    bool m_bandAdds = false;
    bool m_demoPressing = false;
};

} // namespace studio
