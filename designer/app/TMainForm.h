#pragma once

#include "ProjectCommands.h"
#include "base/StudioConfig.h"
#include "base/StudioPaths.h"
#include "server/TransferServer.h"
#include "workspace/DesignView.h"
#include "workspace/PageEditor.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <optional>

class BackgroundColourTab;
class DesignerListener;
class PlayerLink;
class TransferTab;
class TaskSender;
class InfoBox;
class LocalPlayerNotice;
class NewProjectTab;
class PanelPackaging;
class PageListPanel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTabBar;
class QWidget;
class TMoreObjectForm;
namespace studio {
class AttributeEditor;
class DemoMode;
class ObjectAdder;
class PageCommands;
class PropertyPanel;
class WorkAreaEditor;
} // namespace studio

// Ports the designer uses; tests give free ones.
struct StudioPorts {
    quint16 designer = 8811;
    // Where players, the local one included, listen.
    quint16 localPlayer = 7799;
    TransferPorts transfer;
};

// The designer's main window: it creates and wires the parts (page editor,
// page list, project commands, tools dialog, listener, live preview), and
// handles the window's own events. Closing it, however
// it is asked for, runs one close sequence that saves everything.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(const QString &appDir, StudioPorts ports = StudioPorts(),
                       QWidget *parent = nullptr);
    ~TMainForm() override;

    studio::PageEditor &editor() { return m_editor; }
    studio::WorkAreaEditor &workArea() { return *m_workArea; }
    TransferServer &transferServer() { return *m_transfer; }
    PlayerLink &players() { return *m_players; }
    TransferTab &transferTab() { return *m_transferTab; }
    studio::PropertyPanel &properties() { return *m_properties; }
    studio::PageCommands &pageCommands() { return *m_pageCommands; }
    PageListPanel &pageList() { return *m_pageList; }
    NewProjectTab &newProjectTab() { return *m_newProject; }
    InfoBox &infoBox() { return *m_info; }
    bool isStartToolbarShown() const;
    studio::ProjectCommands &projects() { return *m_projects; }
    studio::UserDialogs &dialogs() { return m_dialogs; }
    PanelPackaging &packaging() { return *m_packaging; }

    void saveCommand();
    void deleteSelection();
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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    QWidget *buildSurfaceArea();
    QWidget *buildProjectPanel();
    void readConfiguration();
    void switchPage(const QString &page);
    void onPageOpened();
    void updateCaption();
    void CenterWorkArea();
    void setStartToolbarShown(bool shown);
    void buildObjectMenu();
    QWidget *buildPageSettings();
    void writePageSettings();
    // True while the user types in a box: keys belong to it, not to the page.
    bool userEditingData() const;
    QStringList userFonts() const;
    void addPictureButtons(const QPoint &at);
    void chooseExchangedPicture();
    void closeSequence();
    void notifyLocalPlayer();

    StudioPaths m_paths;
    StudioConfig m_config;
    studio::PageEditor m_editor;
    studio::UserDialogs m_dialogs;
    std::unique_ptr<studio::ProjectCommands> m_projects;
    std::unique_ptr<LocalPlayerNotice> m_notice;
    DesignerListener *m_listener;
    studio::WorkAreaEditor *m_workArea = nullptr;
    studio::DesignView *m_view = nullptr;
    studio::PropertyPanel *m_properties = nullptr;
    std::unique_ptr<studio::ObjectAdder> m_adder;
    std::unique_ptr<studio::PageCommands> m_pageCommands;
    TaskSender *m_taskSender = nullptr;
    TransferServer *m_transfer = nullptr;
    PlayerLink *m_players = nullptr;
    TransferTab *m_transferTab = nullptr;
    PanelPackaging *m_packaging = nullptr;
    studio::DemoMode *m_demo = nullptr;
    studio::AttributeEditor *m_settingsEditor = nullptr;
    QTabBar *m_tabs = nullptr;
    QListWidget *m_pageListWidget = nullptr;
    PageListPanel *m_pageList = nullptr;
    InfoBox *m_info = nullptr;
    QWidget *m_LayoutShowToolsBar = nullptr;
    QLineEdit *m_projectName = nullptr;
    QLineEdit *m_EditPageName = nullptr;
    QPushButton *m_LayoutSaveAll = nullptr;
    QSlider *m_zoom = nullptr;
    QAction *m_Grid = nullptr;
    QAction *m_frames = nullptr;
    QLineEdit *m_pageWidth = nullptr;
    QLineEdit *m_pageHeight = nullptr;
    QLineEdit *m_pageHost = nullptr;
    QTimer m_reminderBlink;
    TMoreObjectForm *m_tools = nullptr;
    NewProjectTab *m_newProject = nullptr;
    BackgroundColourTab *m_backgroundColour = nullptr;
    bool m_isUserSwitchPage = false;
    bool m_closed = false;
};
