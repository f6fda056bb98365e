/*
 * Declares MainMenus, built once from a Parts bundle, and addObjectMenu, which fills the design
 * view's context menu.
 */
#pragma once

#include "tools/Tool.h"

#include <functional>

class QAction;
class QMainWindow;
class QSlider;

namespace studio {

class StudioConfig;
class StudioPaths;
class PageListPanel;

class DesignView;
class PageCommands;
class PageEditor;
class ProjectCommands;
class WorkAreaEditor;
struct UserDialogs;

// The main window's menus and their commands, and the menus tools add theirs to.
class MainMenus {
public:
    // Everything the menus act on. The objects referred to are captured by menu actions and must
    // live as long as the menus. save, setDemoMode (which is given the checked state) and
    // exchangePicture are copied into their actions.
    struct Parts {
        QMainWindow &window;
        const StudioPaths &paths;
        const StudioConfig &config;
        PageEditor &editor;
        WorkAreaEditor &workArea;
        DesignView &view;
        QSlider &zoom;
        ProjectCommands &projects;
        PageCommands &pageCommands;
        PageListPanel &pageList;
        UserDialogs &dialogs;
        std::function<void()> save;
        std::function<void(bool)> setDemoMode;
        std::function<void()> exchangePicture;
    };

    explicit MainMenus(const Parts &parts);

    // Returns a copy of the pointers; the menus themselves stay owned by the menu bar.
    ToolMenus toolMenus() const { return m_toolMenus; }
    bool showsFrames() const;
    void setShowsFrames(bool shown);
    bool showsGrid() const;

private:
    void buildFileMenu(const Parts &parts, QMenu *file);
    void buildEditMenu(const Parts &parts, QMenu *edit);

    ToolMenus m_toolMenus{};
    QAction *m_frames = nullptr;
    QAction *m_grid = nullptr;
};

// The work area's context menu: aligning, sizing, restacking and deleting.
void addObjectMenu(DesignView &view, WorkAreaEditor &workArea);

} // namespace studio
