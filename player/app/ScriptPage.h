#pragma once

#include <QString>

#include <functional>

// What scripts may do to the window around the page. Every call runs on the
// main thread; the script bridge carries workers' calls there.
class ScriptPage {
public:
    virtual ~ScriptPage() = default;

    // In the status line for a number of page-clock ticks.
    virtual void showInfo(const QString &info, int delays) = 0;
    // Shows a message box without waiting for it; `closed` runs once the user
    // has closed it.
    virtual void showMessageBox(const QString &info, std::function<void()> closed) = 0;
    virtual void closeWindow() = 0;
    // A page file of the project, when it exists.
    virtual void loadProjectPage(const QString &url) = 0;
    // Turns the page and keeps the angle.
    virtual void turnPage(int degrees) = 0;
    // 0 unknown, 1 portrait, 2 landscape, 3 and 4 the same upside down.
    virtual int screenOrientation() const = 0;
};
