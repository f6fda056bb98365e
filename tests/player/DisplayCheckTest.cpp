/*
 * Checks missingDisplay, which receives the platform name and the DISPLAY and WAYLAND_DISPLAY
 * values. It must return nothing when a window can open, and otherwise a message naming the unset
 * variable and mentioning --render.
 */
#include "app/DisplayCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayCheck, SaysWhatIsMissingBeforeQtAborts) {
#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
    // GTEST_SKIP ends the test here, so the cases run only on Unix systems other than macOS.
    GTEST_SKIP() << "only X11 and Wayland systems can lack a display";
#endif
    // With no platform named, either variable will do. xcb needs DISPLAY, and wayland needs
    // WAYLAND_DISPLAY even when DISPLAY is set. wayland-egl counts as Wayland, while offscreen and
    // vnc need neither.
    const struct {
        const char *platform;
        const char *display;
        const char *waylandDisplay;
        const char *missing; // nullptr: the window can open
    } cases[] = {
        {"", ":0", "", nullptr},
        {"", "", "wayland-0", nullptr},
        {"", "", "", "DISPLAY"},
        {"xcb", "", "wayland-0", "DISPLAY"},
        {"xcb", ":1", "", nullptr},
        {"wayland", ":0", "", "WAYLAND_DISPLAY"},
        {"wayland-egl", "", "wayland-0", nullptr},
        {"offscreen", "", "", nullptr},
        {"vnc", "", "", nullptr},
    };
    for (const auto &c : cases) {
        const QString message =
            missingDisplay(QString::fromUtf8(c.platform), QString::fromUtf8(c.display),
                           QString::fromUtf8(c.waylandDisplay));
        const std::string label =
            std::string(c.platform) + "|" + c.display + "|" + c.waylandDisplay;
        if (!c.missing) {
            EXPECT_TRUE(message.isEmpty()) << label;
            continue;
        }
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.missing) + QStringLiteral(" is not set")))
            << label << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("--render"))) << label;
    }
}

} // namespace
