#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

namespace studio {

QRect placeOnScreens(const QRect &frame, const QList<QRect> &available, const QRect &primary) {
    QRegion shown;
    for (const QRect &area : available)
        shown += area;
    if (QRegion(frame).subtracted(shown).isEmpty())
        return frame;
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

} // namespace studio
