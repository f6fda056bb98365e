/*
 * Restores a window's stored frame position and inside size, pulling the window back onto the
 * current screens when they no longer show all of it. placeWindow converts between the stored
 * inside size and the outer frame rectangle that placeOnScreens checks.
 */
#include "WindowPlacement.h"

#include "base/StudioConfig.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace studio {

QRect placeOnScreens(const QRect &frame, const QList<QRect> &available, const QRect &primary) {
    QRegion shown;
    for (const QRect &area : available)
        shown += area;
    if (QRegion(frame).subtracted(shown).isEmpty())
        return frame;
    // Shrinking to the primary area first keeps each qBound range non-empty. For example, a
    // primary area of 0,0 1920×1040 and a frame at 1800,100 800×600 bound left to 0..1120, giving
    // 1120,100 800×600.
    const QSize size = frame.size().boundedTo(primary.size());
    const int left =
        qBound(primary.left(), frame.left(), primary.left() + primary.width() - size.width());
    const int top =
        qBound(primary.top(), frame.top(), primary.top() + primary.height() - size.height());
    return QRect(QPoint(left, top), size);
}

QRect placeOnScreens(const QRect &frame) {
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return frame;
    QList<QRect> available;
    for (const QScreen *screen : QGuiApplication::screens())
        available.append(screen->availableGeometry());
    return placeOnScreens(frame, available, primary->availableGeometry());
}

void placeWindow(QWidget &window, const StudioConfig &config, const QSize &firstSize) {
    const QPoint frameAt(config.x().value_or(window.x()), config.y().value_or(window.y()));
    const QSize inside(config.w().value_or(firstSize.width()),
                       config.h().value_or(firstSize.height()));
    // With nothing stored, the window keeps its current position and gets firstSize, with no
    // screen check.
    if (!(config.x() || config.y() || config.w() || config.h())) {
        window.move(frameAt);
        window.resize(inside);
        return;
    }
    // The screens may have changed since: the window comes back onto one.
    // Its frame is known once the platform has the window, which asking
    // for its id makes.
    window.winId();
    const QWindow *handle = window.windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    // Growing by the margins checks the whole outer frame; the size is shrunk back afterwards
    // because resize takes the inside size.
    const QRect placed = placeOnScreens(QRect(frameAt, inside.grownBy(frame)));
    window.move(placed.topLeft());
    window.resize(placed.size().shrunkBy(frame));
}

} // namespace studio
