#pragma once

#include "base/StudioConfig.h"
#include "base/StudioPaths.h"
#include "tools/Tool.h"
#include "workspace/PageEditor.h"
#include "workspace/ProjectCommands.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class QPushButton;
class QTabBar;
class QTabWidget;

namespace studio {

class InfoBox;
class PageListPanel;
class TMoreObjectForm;
class DemoSession;
class TaskSender;
class LocalPlayerNotice;

class DesignView;
class MainMenus;
class ObjectAdder;
class ObjectLibrary;
class PageCommands;
class ProjectPanel;
class StartScreen;
class PropertyPanel;
class WorkAreaEditor;
class ZoomSlider;

// The designer's main window: it creates and wires the parts (page editor,
// page list, project commands, live preview) and the tools, and handles the
// window's own events. Closing it, however it is asked for, runs one close
// sequence that saves everything.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(const QString &appDir, studio::StudioPorts ports = studio::StudioPorts(),
                       QWidget *parent = nullptr);
    ~TMainForm() override;

    studio::PageEditor &editor() { return m_editor; }
    studio::WorkAreaEditor &workArea() { return *m_workArea; }
    studio::PropertyPanel &properties() { return *m_properties; }
    studio::PageCommands &pageCommands() { return *m_pageCommands; }
    PageListPanel &pageList() { return *m_pageList; }
    InfoBox &infoBox() { return *m_info; }
    ControllerFinder &controllerFinder() { return *m_controllerFinder; }
    bool isStartToolbarShown() const;
    studio::ProjectCommands &projects() { return *m_projects; }
    studio::UserDialogs &dialogs() { return m_dialogs; }
    // The tool of that class among those the window was made with.
    template <class T> T &tool() const {
        for (studio::Tool *tool : m_tools) {
            if (auto *found = qobject_cast<T *>(tool))
                return *found;
        }
        Q_UNREACHABLE();
    }

    void saveCommand();
    // "演示模式": objects act as on a panel, without frames; the page is
    // saved first and its objects made anew both ways.
    void setDemoMode(bool on);
    bool showsFrames() const;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void addTools();
    template <class T> void addTool();
    QWidget *buildSurfaceArea();
    QTabWidget *buildRightPanel();
    void buildStatusBar();
    void readConfiguration();
    void switchPage(const QString &page);
    void onPageOpened();
    void updateCaption();
    void addPictureButtons(const QPoint &at);
    void chooseExchangedPicture();
    void openProjectChosen();
    void closeSequence();
    void notifyLocalPlayer();
    void showStatus(const QString &text);

    const studio::StudioPorts m_ports;
    StudioPaths m_paths;
    StudioConfig m_config;
    studio::PageEditor m_editor;
    studio::UserDialogs m_dialogs;
    std::unique_ptr<studio::ProjectCommands> m_projects;
    std::unique_ptr<LocalPlayerNotice> m_notice;
    studio::WorkAreaEditor *m_workArea = nullptr;
    studio::DesignView *m_view = nullptr;
    studio::PropertyPanel *m_properties = nullptr;
    studio::ObjectLibrary *m_library = nullptr;
    studio::ProjectPanel *m_projectPanel = nullptr;
    std::unique_ptr<studio::ObjectAdder> m_adder;
    std::unique_ptr<studio::PageCommands> m_pageCommands;
    std::unique_ptr<studio::MainMenus> m_menus;
    TaskSender *m_controller = nullptr;
    ControllerFinder *m_controllerFinder = nullptr;
    DemoSession *m_demo = nullptr;
    QTabBar *m_tabs = nullptr;
    PageListPanel *m_pageList = nullptr;
    InfoBox *m_info = nullptr;
    studio::StartScreen *m_start = nullptr;
    QPushButton *m_LayoutSaveAll = nullptr;
    studio::ZoomSlider *m_zoom = nullptr;
    TMoreObjectForm *m_toolsDialog = nullptr;
    std::vector<studio::Tool *> m_tools;
    bool m_isUserSwitchPage = false;
    bool m_closed = false;
};

} // namespace studio
