#pragma once

#include <QList>
#include <QRect>

class QWidget;

namespace studio {

class StudioConfig;

// Where a window whose frame was stored at `frame` opens: there, when the
// available areas of the screens show all of it; otherwise on the primary
// screen's available area, no larger than that area and moved the least way
// onto it.
QRect placeOnScreens(const QRect &frame, const QList<QRect> &available, const QRect &primary);
// The same on the screens there are now.
QRect placeOnScreens(const QRect &frame);
// Puts the window where the configuration says its frame was and how large
// its inside was, on the screens there are now; `firstSize` inside before
// anything was stored.
void placeWindow(QWidget &window, const StudioConfig &config, const QSize &firstSize);

} // namespace studio
