/*
 * Decides from three environment values whether the platform plugin will find a display. When it
 * will not, it builds a message that names the missing variable. On macOS and on systems that are
 * not Unix, the answer is always empty.
 */
#include "DisplayCheck.h"

#include <QtGlobal>

QString missingDisplay(const QString &platform, const QString &display,
                       const QString &waylandDisplay) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const bool wayland = platform.startsWith(QLatin1String("wayland"));
    const bool x11 = platform.startsWith(QLatin1String("xcb"));
    // An empty platform lets Qt choose the plugin, so any set DISPLAY or WAYLAND_DISPLAY counts as
    // found. For example, an empty platform with DISPLAY set finds a display, while all three
    // empty reports DISPLAY as missing.
    const bool found = wayland ? !waylandDisplay.isEmpty()
                       : x11
                           ? !display.isEmpty()
                           // Any other plugin (offscreen, a frame buffer) needs no display server.
                           : !platform.isEmpty() || !display.isEmpty() || !waylandDisplay.isEmpty();
    if (found)
        return QString();
    // Only a wayland platform names WAYLAND_DISPLAY; xcb and an unset platform name DISPLAY.
    return QStringLiteral(
               "panelo needs a display and finds none (%1 is not set). Start it from the desktop "
               "or set %1; to draw a page without a display use: panelo --render PAGE.ui --out "
               "FILE.png")
        .arg(wayland ? QStringLiteral("WAYLAND_DISPLAY") : QStringLiteral("DISPLAY"));
#else
    Q_UNUSED(platform);
    Q_UNUSED(display);
    Q_UNUSED(waylandDisplay);
    return QString();
#endif
}
