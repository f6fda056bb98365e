/*
 * Builds the main window's menu bar from the window's parts and wires each entry to the editor,
 * work area, view or project commands. The constructor adds File (with its New submenu), Tools,
 * Edit and Help in that order. It fills File and Edit through the two build methods and records,
 * in m_toolMenus, the menus that tools extend later. The frame and grid entries are kept so the
 * window can read and set their check state. addObjectMenu separately fills the view's action
 * list, which serves as its context menu.
 */
#include "MainMenus.h"

#include "base/Messages.h"
#include "base/StudioConfig.h"
#include "base/StudioPaths.h"
#include "workspace/DesignView.h"
#include "workspace/PageCommands.h"
#include "workspace/PageEditor.h"
#include "workspace/PageListPanel.h"
#include "workspace/ProjectCommands.h"
#include "workspace/WorkAreaEditor.h"

#include <QFileDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QSlider>
#include <QUndoStack>

namespace studio {

namespace msg = messages;

// The order of the addMenu calls is the order in the bar, so Help, added last, ends up to the
// right of Edit.
MainMenus::MainMenus(const Parts &parts) {
    QMenuBar *bar = parts.window.menuBar();
    QMenu *file = bar->addMenu(ui("文件"));
    m_toolMenus.create = file->addMenu(ui("新建"));
    m_toolMenus.tools = bar->addMenu(ui("工具"));
    m_toolMenus.edit = bar->addMenu(ui("编辑"));
    // The view goes into ToolMenus as the place for object actions.
    m_toolMenus.objects = &parts.view;
    buildFileMenu(parts, file);
    m_toolMenus.tools->addAction(ui("启动模拟器(F11)"), &parts.projects,
                                 &ProjectCommands::startSimulator);
    buildEditMenu(parts, m_toolMenus.edit);
    m_toolMenus.help = bar->addMenu(ui(msg::HelpMenu));
}

void MainMenus::buildFileMenu(const Parts &parts, QMenu *file) {
    ProjectCommands &projects = parts.projects;
    UserDialogs &dialogs = parts.dialogs;
    // The lambdas capture the objects that the Parts members refer to, not Parts itself, so those
    // objects must outlive the actions.
    m_toolMenus.create->addAction(ui("页面"), &projects, [&projects, &dialogs] {
        projects.AddPage(dialogs.askPageName(ui(msg::NewPageProposal)));
    });
    QMainWindow &window = parts.window;
    // Taken once here, by value, so the dialog does not see a folder that changes later.
    const QString projectsFolder = parts.paths.projectsFolder();
    // A cancelled dialog gives an empty path, which goes to openProject unchanged.
    file->addAction(ui("打开项目..."), &projects, [&window, &projects, projectsFolder] {
        projects.openProject(QFileDialog::getOpenFileName(
            &window, ui(msg::OpenProject), projectsFolder, QStringLiteral("*.ui (*.ui)")));
    });
    QAction *save = file->addAction(ui("保存"), &window, parts.save);
    save->setShortcut(QKeySequence::Save);
    PageEditor &editor = parts.editor;
    file->addAction(ui("还原"), &editor, [&editor, &dialogs] {
        // RevertPage is given the confirmation question as a callback and decides itself when to
        // ask it.
        editor.RevertPage([&dialogs] { return dialogs.askYesNo(ui(msg::RevertQuestion)); });
    });
    m_toolMenus.resources = file->addMenu(ui(msg::resources::Menu));
    file->addSeparator();
    QAction *quit = file->addAction(ui("退出"), &window, &QWidget::close);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void MainMenus::buildEditMenu(const Parts &parts, QMenu *edit) {
    QUndoStack &undoStack = parts.editor.edits().undoStack();
    // Actions made by the undo stack follow its state and turn disabled when there is nothing to
    // undo or redo.
    QAction *undo = undoStack.createUndoAction(edit, ui("撤销"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = undoStack.createRedoAction(edit, ui("重做"));
    // Ctrl+Y as well, whatever the platform's own redo key is.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        redoKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Y));
    redo->setShortcuts(redoKeys);
    edit->addAction(undo);
    edit->addAction(redo);
    WorkAreaEditor &workArea = parts.workArea;
    DesignView &view = parts.view;
    edit->addAction(ui("全选"), &workArea, &WorkAreaEditor::selectAll);
    edit->addAction(ui("删除"), &workArea, &WorkAreaEditor::deleteSelection);
    // An action added with a receiver passes its checked state to a one-argument slot, so these
    // entries toggle the view directly.
    m_frames = edit->addAction(ui("显示边框"), &view, &DesignView::setShowFrames);
    m_frames->setCheckable(true);
    m_frames->setChecked(true);
    m_grid = edit->addAction(ui("显示网格"), &view, &DesignView::setShowGuides);
    m_grid->setCheckable(true);
    m_grid->setChecked(parts.config.Grid());
    // setChecked does not emit triggered, so the view gets the configured grid state by hand.
    // Without this call the check mark and the view could disagree.
    view.setShowGuides(parts.config.Grid());
    QAction *proportional =
        edit->addAction(ui("比例保持"), &workArea, &WorkAreaEditor::setProperScalIMG);
    proportional->setCheckable(true);
    proportional->setChecked(true);
    // Checking the entry calls setDemoMode(true), and unchecking it calls setDemoMode(false).
    QAction *demo = edit->addAction(ui("演示模式 (测试界面)"), &parts.window, parts.setDemoMode);
    demo->setCheckable(true);
    QAction *snapping = edit->addAction(ui("对齐辅助"), &workArea, &WorkAreaEditor::setSnapping);
    snapping->setCheckable(true);
    // The view draws the snap guides that the work area computes.
    QObject::connect(&workArea, &WorkAreaEditor::snapGuidesChanged, &view,
                     &DesignView::setSnapGuides);
    PageEditor &editor = parts.editor;
    QSlider &zoom = parts.zoom;
    edit->addAction(ui("缩放设计区"), &view, [&view, &editor, &zoom] {
        // Between the page's own size and the width of the view.
        const int fit = qBound(
            10, int(100.0 * view.viewport()->width() / (editor.surface().pageSize().width() + 80)),
            150);
        // The entry toggles: at 100% it sets the fit value, and at any other zoom it goes back to
        // 100%.
        zoom.setValue(view.zoom() == 100 ? fit : 100);
    });
    QAction *fitPage = edit->addAction(ui(msg::FitPage), &view, &DesignView::fitPage);
    fitPage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    PageCommands &pageCommands = parts.pageCommands;
    QMainWindow &window = parts.window;
    const QString imagesFolder = parts.paths.imagesFolder();
    edit->addAction(ui("背景图片..."), &window, [&window, &pageCommands, imagesFolder] {
        const QString picture = QFileDialog::getOpenFileName(&window, ui("背景图片"), imagesFolder,
                                                             ui(msg::PictureFilter));
        // A cancelled dialog gives an empty path and leaves the background as it is.
        if (!picture.isEmpty())
            pageCommands.setBackgroundPicture(picture);
    });
    edit->addAction(ui("更换图片..."), &window, parts.exchangePicture);
    QMenu *pages = edit->addMenu(ui("页面管理"));
    ProjectCommands &projects = parts.projects;
    UserDialogs &dialogs = parts.dialogs;
    PageListPanel &pageList = parts.pageList;
    // Does the same as the page entry in the New submenu.
    pages->addAction(ui("新建空白页"), &projects, [&projects, &dialogs] {
        projects.AddPage(dialogs.askPageName(ui(msg::NewPageProposal)));
    });
    // Clone and delete act on the page whose tab is active at the moment the entry is chosen.
    pages->addAction(ui("克隆当前页"), &projects,
                     [&projects, &pageList] { projects.clonePage(pageList.activeTabPage()); });
    pages->addAction(ui("删除当前页"), &projects,
                     [&projects, &pageList] { projects.deletePage(pageList.activeTabPage()); });
}

// m_frames and m_grid are set in buildEditMenu, which the constructor always runs.
bool MainMenus::showsFrames() const {
    return m_frames->isChecked();
}

void MainMenus::setShowsFrames(bool shown) {
    m_frames->setChecked(shown);
}

bool MainMenus::showsGrid() const {
    return m_grid->isChecked();
}

// Each action is owned by the view and joins its action list, which the window shows as the view's
// context menu, in the order of the add calls. The work area is each connection's context, so its
// slots run only while it exists.
void addObjectMenu(DesignView &view, WorkAreaEditor &workArea) {
    // Generic, so that `slot` may be either a WorkAreaEditor member or a lambda.
    const auto add = [&view, &workArea](const char *caption, auto slot) {
        auto *action = new QAction(ui(caption), &view);
        QObject::connect(action, &QAction::triggered, &workArea, slot);
        view.addAction(action);
    };
    add("顶部对齐", &WorkAreaEditor::alignTops);
    add("左边对齐", &WorkAreaEditor::alignLefts);
    add("水平居中", &WorkAreaEditor::centreHorizontally);
    add("垂直居中", &WorkAreaEditor::centreVertically);
    add("还原尺寸", &WorkAreaEditor::restoreSize);
    add("移到顶层", [&workArea] { workArea.changeZOrder(ZOrder::Top); });
    add("+ 上移一层", [&workArea] { workArea.changeZOrder(ZOrder::Up); });
    add("- 下移一层", [&workArea] { workArea.changeZOrder(ZOrder::Down); });
    add("移到底层", [&workArea] { workArea.changeZOrder(ZOrder::Bottom); });
    add("删除", &WorkAreaEditor::deleteSelection);
}

} // namespace studio
