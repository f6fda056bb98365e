#pragma once

#include "net/ControllerFinder.h"
#include "server/TransferServer.h"

#include <QObject>

#include <functional>

class QMenu;
class QWidget;

namespace studio {

class InfoBox;
class StudioConfig;
class StudioPaths;
class TMoreObjectForm;

class DesignView;
class PageCommands;
class TaskSender;
class PageEditor;
class ProjectCommands;
class ProjectPanel;
class WorkAreaEditor;
struct UserDialogs;

// Ports the designer uses; tests give free ones.
struct StudioPorts {
    quint16 designer = 8811;
    // Where players, the local one included, listen.
    quint16 localPlayer = 7799;
    // Where controllers take tasks.
    quint16 controller = 8800;
    ControllerSearchPorts controllerSearch;
    TransferPorts transfer;
};

// The menus a tool adds its commands to.
struct ToolMenus {
    // "文件" › "添加资源".
    QMenu *resources;
    QMenu *create;
    QMenu *edit;
    QMenu *tools;
    QMenu *help;
    // The work area, whose actions make its object menu.
    QWidget *objects;
};

// What a tool may use of the designer around it.
struct ToolContext {
    QWidget *window;
    const StudioPaths &paths;
    StudioConfig &config;
    const StudioPorts &ports;
    PageEditor &editor;
    WorkAreaEditor &workArea;
    DesignView &view;
    // The one connection to the page's controller.
    TaskSender &controller;
    // Where the controller's address is found; the latest search takes the answers.
    ControllerFinder &controllerFinder;
    PageCommands &pageCommands;
    ProjectCommands &projects;
    ProjectPanel &projectPanel;
    UserDialogs &dialogs;
    TMoreObjectForm &toolsDialog;
    InfoBox &info;
    ToolMenus menus;
    std::function<void(const QString &)> showStatus;
};

// One tool of the designer: it brings its tab in the tools dialog, its menu
// commands with their shortcuts, and the work they do. The main window makes
// each tool with the context and hands it the window's life.
class Tool : public QObject {
    Q_OBJECT
public:
    explicit Tool(QObject *parent = nullptr) : QObject(parent) {}

    // The window is shown, and when it closes.
    virtual void windowShown() {}
    virtual void windowClosing() {}
};

} // namespace studio
