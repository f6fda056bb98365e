#pragma once

#include <QString>

// Why the player's window cannot open here, or empty text when it can. Qt's
// platform plugin aborts with a message meant for developers when there is no
// display; this says first what is missing and what to do. The arguments are
// the environment variables QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY.
QString missingDisplay(const QString &platform, const QString &display,
                       const QString &waylandDisplay);
