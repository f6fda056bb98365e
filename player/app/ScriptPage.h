#pragma once

#include <QString>

// What scripts may do to the shown page and the window. Every call runs on
// the main thread; the script bridge carries workers' calls there.
class ScriptPage {
public:
    virtual ~ScriptPage() = default;

    virtual bool updateObject(const QString &name, const QString &text, int alpha,
                              int percent) = 0;
    virtual QString objectValue(const QString &name) = 0;
    // In the status line for a number of page-clock ticks.
    virtual void showInfo(const QString &info, int delays) = 0;
    virtual void showMessageBox(const QString &info) = 0;
    virtual void closeWindow() = 0;
    // A page file of the project, when it exists.
    virtual void loadProjectPage(const QString &url) = 0;
};
