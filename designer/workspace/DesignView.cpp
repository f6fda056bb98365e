/*
 * Shows the design surface and turns mouse, wheel and keyboard input into signals for the
 * selection and demonstration code. A press goes, in order, to demonstration mode, the selection
 * frame's grips, an object under the pointer, or a rubber band over the empty page. The flags set
 * then (m_demoPressing, m_dragging, m_bandStart) route the following moves and the release the
 * same way. Zoom is a plain scale transform kept in m_zoom. drawForeground draws guides, the band
 * and object frames over the scene in page coordinates.
 */
#include "DesignView.h"

#include <QScrollBar>

#include "ObjectGeometry.h"
#include "SelectionFrame.h"
#include "SurfaceItems.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace studio {

namespace {

// Zoom limits in percent; every zoom change passes through setZoom's clamp.
constexpr int MinZoom = 10;
constexpr int MaxZoom = 150;
// One notch of a wheel (120 eighths of a degree) zooms by ten percent.
constexpr int WheelPerPercent = 12;

// Whether the object is part of a multiple selection; types without the flag count as unmarked.
bool isMarked(const QGraphicsObject *object) {
    if (const auto *image = dynamic_cast<const TmyImage *>(object))
        return image->isMutiSelect;
    if (const auto *label = dynamic_cast<const TmyLabel *>(object))
        return label->isMutiSelect;
    if (const auto *rect = dynamic_cast<const TrichRect *>(object))
        return rect->isMutiSelect;
    return false;
}

} // namespace

DesignView::DesignView(QGraphicsScene *scene, SelectionFrame &frame, QGraphicsItem *workArea)
    : QGraphicsView(scene), m_frame(frame), m_workArea(workArea) {
    setObjectName(QStringLiteral("MainFramedScrollBox"));
    setBackgroundBrush(QColor(0x3A, 0x3F, 0x47));
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setAlignment(Qt::AlignCenter);
    // Mouse tracking delivers moves with no button held; with no press under way they fall through
    // to the base view.
    setMouseTracking(true);
}

void DesignView::setZoom(int percent) {
    const int zoom = qBound(MinZoom, percent, MaxZoom);
    // No signal is sent when the clamped zoom is unchanged, as for a wheel step past 150.
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    setTransform(QTransform::fromScale(m_zoom / 100.0, m_zoom / 100.0));
    emit zoomChanged(m_zoom);
}

void DesignView::zoomAt(int percent, const QPoint &viewPoint) {
    const QPointF pagePoint = mapToScene(viewPoint);
    setZoom(percent);
    // The page point is mapped again after the zoom and the scroll bars take up the difference.
    // Going from 100 to 110 percent, a point 400 pixels into the page drifts 40 and the view
    // scrolls by 40. Scroll bars stop at their ends, so near an edge the point can still move.
    const QPointF drift = viewportTransform().map(pagePoint) - QPointF(viewPoint);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(drift.x()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(drift.y()));
}

void DesignView::fitPage() {
    const QSize page = m_workArea->boundingRect().size().toSize();
    if (page.isEmpty())
        return;
    const QSize room = maximumViewportSize();
    // The integer percent rounds down: 800 by 600 of room and a 1024 by 768 page give 78.
    setZoom(qMin(room.width() * 100 / page.width(), room.height() * 100 / page.height()));
}

void DesignView::contextMenuEvent(QContextMenuEvent *event) {
    // Stored in work-area coordinates before the base class delivers the menu, so menu handlers
    // can read where it was opened.
    m_menuPoint = m_workArea->mapFromScene(mapToScene(event->pos())).toPoint();
    QGraphicsView::contextMenuEvent(event);
}

void DesignView::wheelEvent(QWheelEvent *event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    event->accept();
    // Deltas add up and only whole percents are spent: a 120 notch gives 10, and a touchpad delta
    // of 30 gives 2 with 6 kept. Division truncates toward zero, so the rest keeps the sign of the
    // turn.
    m_wheelRest += event->angleDelta().y();
    const int percent = m_wheelRest / WheelPerPercent;
    m_wheelRest -= percent * WheelPerPercent;
    if (percent != 0)
        zoomAt(m_zoom + percent, event->position().toPoint());
}

void DesignView::setShowFrames(bool on) {
    m_showFrames = on;
    viewport()->update();
}

void DesignView::setShowGuides(bool on) {
    m_showGuides = on;
    viewport()->update();
}

void DesignView::setDemoMode(bool on) {
    m_demoMode = on;
    viewport()->update();
}

void DesignView::setSnapGuides(const QList<QLineF> &guides) {
    m_snapGuides = guides;
    viewport()->update();
}

void DesignView::drawForeground(QPainter *painter, const QRectF &rect) {
    // Drawn over the scene by the view only: thumbnails never show them.
    painter->save();
    painter->setPen(QPen(QColor(0xFF, 0x00, 0xFF), 0, Qt::DashLine));
    // Snap guides are drawn whenever set, in any mode.
    painter->drawLines(m_snapGuides);
    if (!m_band.isNull()) {
        painter->setPen(QPen(QColor(0xFF6495ED), 0, Qt::DashLine));
        painter->setBrush(QColor(0x406495ED));
        painter->drawRect(m_band);
        painter->setBrush(Qt::NoBrush);
    }
    // Guide lines at a quarter, half and three quarters of the page, both ways.
    if (m_showGuides && !m_demoMode) {
        const QRectF page = m_workArea->boundingRect();
        painter->setPen(QPen(QColor(0xFF, 0, 0), 0));
        for (qreal share : {0.25, 0.5, 0.75}) {
            painter->drawLine(QPointF(page.width() * share, 0),
                              QPointF(page.width() * share, page.height()));
            painter->drawLine(QPointF(0, page.height() * share),
                              QPointF(page.width(), page.height() * share));
        }
    }
    // Objects read from values that are not of their form keep a thick
    // outline in the error colour, frames or not, until the value is mended.
    const auto frameOf = [&](const QGraphicsObject *object) {
        // Hidden objects are never framed, and unreadable values are not flagged in demonstration
        // mode.
        if (!object->isVisible())
            return;
        const bool unreadable = !m_demoMode && hasUnreadableValue(object);
        if (!unreadable && !m_showFrames)
            return;
        const QRectF bounds = surfaceRect(object);
        // Only objects crossing the exposed rectangle are drawn.
        if (!bounds.intersects(rect))
            return;
        const QColor colour = m_demoMode         ? QColor(0xFF808080)
                              : unreadable       ? QColor(0xFFFF0000)
                              : isMarked(object) ? QColor(0xFFFF0000)
                                                 : QColor(0xFF6495ED);
        // Cosmetic pens keep their width in pixels at any zoom: the thin frame stays one pixel and
        // the unreadable outline three.
        QPen pen(colour, unreadable ? 3 : 0, unreadable ? Qt::DashLine : Qt::SolidLine);
        pen.setCosmetic(true);
        painter->setPen(pen);
        painter->drawRect(bounds);
    };
    // Top-level objects and their direct children are framed; deeper items are not. A child that
    // resolves to its parent's object is skipped so it is not framed twice.
    for (QGraphicsItem *item : m_workArea->childItems()) {
        const QGraphicsObject *object = objectOf(item, m_workArea);
        if (!object)
            continue;
        frameOf(object);
        for (QGraphicsItem *child : object->childItems()) {
            if (const QGraphicsObject *inner = objectOf(child, m_workArea);
                inner && inner != object)
                frameOf(inner);
        }
    }
    painter->restore();
}

void DesignView::mousePressEvent(QMouseEvent *event) {
    const QPointF at = mapToScene(event->position().toPoint());
    if (m_demoMode) {
        // In demonstration mode the topmost item that belongs to an object takes the press. A
        // press on no object sets no flag, so the following move and release go to the base view.
        for (QGraphicsItem *item : items(event->position().toPoint())) {
            if (QGraphicsObject *object = objectOf(item, m_workArea)) {
                m_demoPressing = true;
                emit demoPressed(object, at);
                break;
            }
        }
        return;
    }
    // The frame's grips lie over the object's edges: they come first.
    if (m_frame.isVisible() && event->button() == Qt::LeftButton &&
        m_frame.frameRect().adjusted(-4, -4, 4, 4).contains(at) &&
        !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        // Grips reach 4 units beyond the frame. A press there that starts no drag goes on to pick
        // an object.
        m_frame.press(at);
        m_dragging = m_frame.isDragging();
        if (m_dragging)
            return;
    }
    QGraphicsObject *object = nullptr;
    // Items come topmost first; the frame itself is skipped so the object under it is chosen.
    for (QGraphicsItem *item : items(event->position().toPoint())) {
        if (item == &m_frame)
            continue;
        object = objectOf(item, m_workArea);
        if (object)
            break;
    }
    if (!object) {
        // With Shift or Ctrl a band adds to the selection and the selection is not cleared. A
        // press with another button clears the selection but starts no band.
        m_bandAdds = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        if (!m_bandAdds)
            emit backgroundPressed();
        if (event->button() == Qt::LeftButton)
            m_bandStart = at;
        return;
    }
    emit objectPressed(object, event->modifiers(), event->button());
    // The frame is consulted only after objectPressed is emitted, so one press can both select and
    // begin a drag.
    if (event->button() == Qt::LeftButton && m_frame.isVisible()) {
        m_frame.press(at);
        m_dragging = m_frame.isDragging();
    }
}

void DesignView::mouseMoveEvent(QMouseEvent *event) {
    if (m_demoPressing) {
        emit demoMoved(mapToScene(event->position().toPoint()));
        return;
    }
    if (m_dragging) {
        m_frame.drag(mapToScene(event->position().toPoint()));
        return;
    }
    if (m_bandStart) {
        // Normalised so that a drag up or left still gives a positive rectangle.
        m_band = QRectF(*m_bandStart, mapToScene(event->position().toPoint())).normalized();
        viewport()->update();
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void DesignView::mouseReleaseEvent(QMouseEvent *event) {
    if (m_demoPressing) {
        m_demoPressing = false;
        emit demoReleased();
        return;
    }
    if (m_dragging) {
        m_dragging = false;
        m_frame.release();
        return;
    }
    // A band counts once it spans more than 2 page units either way. m_band changes only on moves,
    // so a click with no move leaves it empty.
    if (m_bandStart) {
        // A click without a drag only clears the selection.
        if (m_band.width() > 2 || m_band.height() > 2)
            emit bandChosen(m_band, m_bandAdds);
        m_bandStart.reset();
        m_band = QRectF();
        viewport()->update();
        return;
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void DesignView::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::SelectAll)) {
        emit selectAllPressed();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        emit escapePressed();
        return;
    }
    // Shift or Ctrl moves by 10 instead of 1; handled arrows never reach the scroll bars.
    const int step = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier) ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        emit arrowPressed(-step, 0);
        return;
    case Qt::Key_Right:
        emit arrowPressed(step, 0);
        return;
    case Qt::Key_Up:
        emit arrowPressed(0, -step);
        return;
    case Qt::Key_Down:
        emit arrowPressed(0, step);
        return;
    default:
        QGraphicsView::keyPressEvent(event);
    }
}

void DesignView::keyReleaseEvent(QKeyEvent *event) {
    // Acting on release and skipping auto-repeat makes a held key delete only once.
    if (event->key() == Qt::Key_Delete && !event->isAutoRepeat()) {
        emit deleteReleased();
        return;
    }
    QGraphicsView::keyReleaseEvent(event);
}

void DesignView::CenterWorkArea() {
    // Both bars at their minimum show the top-left. A page smaller than the view has no scroll
    // range and stays in the middle through the view's alignment.
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

} // namespace studio
