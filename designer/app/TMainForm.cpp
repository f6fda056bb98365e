/*
 * Builds and runs the designer's main window: a page tab bar and design view in the centre, and a
 * fixed right dock with the object library, properties, page/project panel and object list. A
 * status bar holds the save reminder and zoom controls. Signals from the editor, work area,
 * project commands and demo session are routed here into status text, the caption, the info box
 * and page switching. Construction order matters because later parts take references to earlier
 * ones. Losing activation, hides made by the program and page switches all save, and a one-time
 * closeSequence stores placement, grid, last page and page count in the configuration.
 */
#include "TMainForm.h"

#include "DemoSession.h"
#include "MainMenus.h"
#include "WindowDialogs.h"
#include "WindowPlacement.h"
#include "base/Messages.h"
#include "net/LocalPlayerNotice.h"
#include "net/TaskSender.h"
#include "tools/MoreObjectForm.h"
#include "workspace/DesignView.h"
#include "workspace/InfoBox.h"
#include "workspace/ObjectAdder.h"
#include "workspace/ObjectLibrary.h"
#include "workspace/ObjectList.h"
#include "workspace/PageCommands.h"
#include "workspace/PageListPanel.h"
#include "workspace/ProjectPanel.h"
#include "workspace/PropertyPanel.h"
#include "workspace/SaveReminder.h"
#include "workspace/StartScreen.h"
#include "workspace/StatusWords.h"
#include "workspace/ViewGestures.h"
#include "workspace/WorkAreaEditor.h"
#include "workspace/ZoomSlider.h"

#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio {

using studio::ui;

namespace msg = studio::messages;

namespace {

// The client size used when the configuration stores none.
constexpr int FirstClientWidth = 1012;
constexpr int FirstClientHeight = 835;
constexpr int MinimumHeight = 620;
// The layout pad shows at start only on windows taller than this.
constexpr int PadShownAboveHeight = 768;

} // namespace

// The work area exists before buildSurfaceArea because the view uses its frame. buildRightPanel
// needs the view and the tab bar and creates m_pageCommands and m_projectPanel, which
// ProjectCommands needs. buildStatusBar creates m_zoom, which the menus need. Earlier lambdas that
// use m_projects only run later, when their signals fire.
TMainForm::TMainForm(const QString &appDir, studio::StudioPorts ports, QWidget *parent)
    : QMainWindow(parent), m_ports(ports), m_paths(appDir), m_config(m_paths.configFile()),
      m_notice(std::make_unique<LocalPlayerNotice>(ports.localPlayer)) {
    setWindowTitle(ui(msg::Caption));
    setMinimumHeight(MinimumHeight);
    m_toolsDialog = new TMoreObjectForm(this);
    m_dialogs = studio::windowDialogs(this, m_toolsDialog);
    m_workArea = new studio::WorkAreaEditor(m_editor, this);
    connect(m_workArea, &studio::WorkAreaEditor::statusText, this, &TMainForm::showStatus);
    connect(m_workArea, &studio::WorkAreaEditor::frameLeft, this, &TMainForm::notifyLocalPlayer);
    setCentralWidget(buildSurfaceArea());
    auto *dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("RightPanel"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget);
    dock->setWidget(buildRightPanel());
    addDockWidget(Qt::RightDockWidgetArea, dock);

    // The page list belongs to the project panel, so it can only be taken after buildRightPanel.
    m_pageList = &m_projectPanel->pages();
    m_projects = std::make_unique<studio::ProjectCommands>(
        studio::ProjectParts{m_paths, m_config, m_editor, *m_pageList, *m_pageCommands, m_dialogs});
    m_projectPanel->commandsTo(*m_projects);
    connect(m_projectPanel, &studio::ProjectPanel::saveWanted, this, &TMainForm::saveCommand);
    // An opened project hides the hint in the info box and the start screen; a closed one brings
    // the start screen back.
    connect(m_projects.get(), &studio::ProjectCommands::projectShown, this, [this](bool open) {
        if (open)
            m_info->HideDesignerInfo();
        m_start->setShown(!open);
        updateCaption();
    });
    connect(m_projects.get(), &studio::ProjectCommands::statusText, this, &TMainForm::showStatus);
    connect(m_pageList, &PageListPanel::pageChosen, this, &TMainForm::switchPage);
    buildStatusBar();
    m_menus = std::make_unique<studio::MainMenus>(studio::MainMenus::Parts{
        *this, m_paths, m_config, m_editor, *m_workArea, *m_view, *m_zoom, *m_projects,
        *m_pageCommands, *m_pageList, m_dialogs, [this] { saveCommand(); },
        [this](bool on) { setDemoMode(on); }, [this] { chooseExchangedPicture(); }});
    studio::addObjectMenu(*m_view, *m_workArea);

    addTools();

    // Asked before overwriting a page file that changed on disk, with the path shown in native
    // separators.
    m_editor.setConfirmOverwrite([this](const QString &path) {
        return m_dialogs.askYesNo(ui(msg::ChangedOnDisk).arg(QDir::toNativeSeparators(path)));
    });
    connect(&m_editor, &studio::PageEditor::message, this,
            [this](const QString &text) { m_dialogs.showMessage(text); });
    connect(&m_editor, &studio::PageEditor::statusText, this, &TMainForm::showStatus);
    connect(&m_editor, &studio::PageEditor::pageOpened, this, &TMainForm::onPageOpened);
    connect(&m_editor, &studio::PageEditor::pageSaved, this, [this] {
        m_pageList->RefreshPageList(m_editor.ProjectRootPath(), m_editor.CurrentUIfilename(),
                                    m_paths.defaultThumbnail());
        notifyLocalPlayer();
    });
    connect(&m_editor, &studio::PageEditor::modifiedChanged, this, &TMainForm::updateCaption);

    // readConfiguration runs last, since it may open the last project, which needs every part
    // connected.
    m_info->ShowDesignerInfo(ui(msg::NewOrOpenProject));
    readConfiguration();
    m_projects->checkInstallPlace();
}

TMainForm::~TMainForm() {
    closeSequence();
}

QWidget *TMainForm::buildSurfaceArea() {
    auto *area = new QWidget;
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabBar;
    m_tabs->setObjectName(QStringLiteral("PageTabs"));
    layout->addWidget(m_tabs);

    // The view shows the editor's scene, and the layout stretch gives it all the height below the
    // tab bar.
    m_view = new studio::DesignView(&m_editor.surface().scene(), m_workArea->frame(),
                                    m_editor.surface().MainWorkArea());
    layout->addWidget(m_view, 1);
    studio::connectGestures(*m_view, *m_workArea, m_editor);
    m_controller = new TaskSender(this);
    m_controllerFinder = new ControllerFinder(m_ports.controllerSearch, this);
    // What became of a task sent to the controller shows in the info box.
    for (auto report : {&TaskSender::sent, &TaskSender::failed})
        connect(m_controller, report, this,
                [this](const QString &text) { m_info->ShowDesignerInfo(text); });
    m_demo =
        new DemoSession(m_editor, *m_view, *m_workArea, *m_controller, m_ports.controller, this);
    connect(m_demo, &DemoSession::pageWanted, this, &TMainForm::switchPage);
    connect(m_demo, &DemoSession::statusText, this, &TMainForm::showStatus);
    // The view's own actions, added by addObjectMenu, make up its context menu.
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The info box and the start screen are children of the view and lie over it.
    m_info = new InfoBox(m_view);
    m_start = new studio::StartScreen(m_view);
    connect(m_start, &studio::StartScreen::newProjectWanted, this,
            [this] { m_projects->newProject(); });
    connect(m_start, &studio::StartScreen::openProjectWanted, this, &TMainForm::openProjectChosen);
    return area;
}

QTabWidget *TMainForm::buildRightPanel() {
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("RightPanelTabs"));
    m_adder = std::make_unique<studio::ObjectAdder>(m_editor);
    m_pageCommands = std::make_unique<studio::PageCommands>(m_editor, *m_adder, *m_workArea);
    m_library = new studio::ObjectLibrary(m_paths, *m_adder, *m_view);
    tabs->addTab(m_library, ui("新建"));
    connect(m_library, &studio::ObjectLibrary::objectsAdded, this,
            [this](const QList<int> &xmlIds) { m_workArea->selectElement(xmlIds.constFirst()); });
    connect(m_library, &studio::ObjectLibrary::pointerAt, this, [this](const QPoint &at) {
        statusBar()->showMessage(ui(msg::StatusPointer).arg(at.x()).arg(at.y()));
    });
    connect(m_library, &studio::ObjectLibrary::picturesWanted, this, &TMainForm::addPictureButtons);
    studio::PanelSetup setup;
    // With no stored height the default of 835 is used, which is above 768, so the pad shows.
    setup.padShown = m_config.h().value_or(FirstClientHeight) > PadShownAboveHeight;
    setup.maxTextSize = m_config.MaxTxtSize();
    setup.userFonts = readListFile(m_paths.userFonts());
    m_properties = new studio::PropertyPanel(m_editor, *m_workArea, setup);
    connect(m_properties, &studio::PropertyPanel::pictureExchangeWanted, this,
            &TMainForm::chooseExchangedPicture);
    tabs->addTab(m_properties, ui("属性"));
    m_projectPanel = new studio::ProjectPanel(m_editor, *m_pageCommands, m_tabs);
    tabs->addTab(m_projectPanel, ui("页面/项目"));
    tabs->addTab(new studio::ObjectList(m_editor, *m_workArea), ui("对象列表"));
    // Index 2 is the page/project panel: library 0, properties 1, panel 2, object list 3.
    tabs->setCurrentIndex(2);
    // Choosing another object brings the properties tab to the front.
    connect(m_workArea, &studio::WorkAreaEditor::anotherObjectSelected, tabs,
            [this, tabs] { tabs->setCurrentWidget(m_properties); });
    return tabs;
}

void TMainForm::buildStatusBar() {
    auto *reminder = new studio::SaveReminder(m_editor);
    connect(reminder, &QPushButton::clicked, this, &TMainForm::saveCommand);
    m_LayoutSaveAll = reminder;
    // Permanent widgets sit at the right in the order they are added: reminder, words, slider,
    // percent.
    statusBar()->addPermanentWidget(reminder);
    statusBar()->addPermanentWidget(new studio::StatusWords(m_editor, *m_workArea));
    m_zoom = new studio::ZoomSlider(*m_view);
    statusBar()->addPermanentWidget(m_zoom);
    statusBar()->addPermanentWidget(new studio::ZoomPercent(*m_view));
}

void TMainForm::showStatus(const QString &text) {
    statusBar()->showMessage(text);
}

void TMainForm::openProjectChosen() {
    m_projects->openProject(QFileDialog::getOpenFileName(
        this, ui(msg::OpenProject), m_paths.projectsFolder(), QStringLiteral("*.ui (*.ui)")));
}

void TMainForm::chooseExchangedPicture() {
    // Acts only while a picture is current; a cancelled dialog changes nothing.
    if (!m_workArea->CurrentIMG())
        return;
    const QString picture = QFileDialog::getOpenFileName(
        this, ui("点击这里更换图片"), m_paths.imagesFolder(), ui(msg::PictureFilter));
    if (!picture.isEmpty())
        m_pageCommands->exchangePicture(picture);
}

void TMainForm::addPictureButtons(const QPoint &at) {
    // Acts only while a page is open; the chosen files, possibly none, are placed at `at`.
    if (m_editor.isOpen())
        m_pageCommands->addPictureButtons(QFileDialog::getOpenFileNames(this, ui("图片按钮"),
                                                                        m_paths.imagesFolder(),
                                                                        ui(msg::PictureFilter)),
                                          at);
}

void TMainForm::readConfiguration() {
    const QString lastPath = m_config.LastPath();
    const QString lastFile = m_config.LastFile();
    // Placement is applied before any project opens, with the first-run size when nothing is
    // stored.
    placeWindow(*this, m_config, QSize(FirstClientWidth, FirstClientHeight));
    // With no remembered project the start screen shows; otherwise the last project and page are
    // reopened.
    if (lastPath.isEmpty())
        m_start->setShown(true);
    else
        m_projects->openLastProject(lastPath, lastFile);
}

bool TMainForm::isStartToolbarShown() const {
    return m_start->isShown();
}

void TMainForm::onPageOpened() {
    const studio::LoadedPage &page = m_editor.loaded();
    m_projects->setPageDefaults(QSize(page.TargetWide, page.TargetHeight), page.TargetHost);
    // During a switchPage the page list is not rebuilt here; otherwise it is refreshed with the
    // opened page.
    if (!m_isUserSwitchPage)
        m_pageList->RefreshPageList(m_editor.ProjectRootPath(), m_editor.CurrentUIfilename(),
                                    m_paths.defaultThumbnail());
    updateCaption();
    m_projectPanel->showOpenedPage();
    m_info->HideDesignerInfo();
    m_view->CenterWorkArea();
    notifyLocalPlayer();
}

// Without an open page the title is only the caption; otherwise it is caption, separator, project
// folder, separator, page file, and "*" while the page is modified.
void TMainForm::updateCaption() {
    if (!m_editor.isOpen()) {
        setWindowTitle(ui(msg::Caption));
        return;
    }
    // "*": what is shown is not yet in the file.
    setWindowTitle(ui(msg::Caption) + ui(msg::CaptionSeparator) +
                   m_projects->CurrentProjectFolder() + ui(msg::CaptionSeparator) +
                   m_editor.CurrentUIfilename() +
                   (m_editor.isModified() ? QStringLiteral("*") : QString()));
}

void TMainForm::notifyLocalPlayer() {
    // Nothing is sent while no page is open.
    if (m_editor.isOpen())
        m_notice->NotifyLocalPlayer(m_editor.ProjectRootPath(), m_editor.CurrentUIfilename());
}

void TMainForm::switchPage(const QString &page) {
    // An empty name, or the page already open, does nothing.
    if (page.isEmpty() || page == m_editor.CurrentUIfilename())
        return;
    // While this is true, onPageOpened leaves the page list alone; it is reset after the open
    // whether or not the open worked.
    m_isUserSwitchPage = true;
    // The current page is saved before it is closed, so a switch loses no edits.
    m_editor.SavePage();
    const QString root = m_editor.ProjectRootPath();
    const QString previous = m_editor.CurrentUIfilename();
    m_editor.CloseProject();
    const bool opened = m_editor.OpenPage(root, page);
    m_isUserSwitchPage = false;
    // The page that could not be opened was reported; the one the user was
    // on comes back, with its tab and row, rather than an empty surface.
    if (!opened)
        m_editor.OpenPage(root, previous);
    updateCaption();
}

void TMainForm::setDemoMode(bool on) {
    // setChecked does not trigger the action, so this only updates the check mark; switchTo sets
    // the view's frames.
    m_menus->setShowsFrames(!on);
    m_demo->switchTo(on);
}

bool TMainForm::showsFrames() const {
    return m_menus->showsFrames();
}

void TMainForm::saveCommand() {
    m_editor.save();
    // The reminder stays hidden after a save made through this window.
    m_LayoutSaveAll->hide();
}

void TMainForm::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    m_editor.setMainformHide(false);
    // Raised above the view's other children, such as the info box.
    if (isStartToolbarShown())
        m_start->raise();
    for (studio::Tool *tool : m_tools)
        tool->windowShown();
}

void TMainForm::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    // After closing, activation changes are ignored.
    if (event->type() != QEvent::ActivationChange || m_closed)
        return;
    // Thumbnails are drawn while the window is in front, and only then.
    m_editor.setMainformHide(!isActiveWindow());
    if (isActiveWindow())
        return;
    // Another program (a player, say) comes to the front: it sees the page as it is now.
    m_editor.SavePage();
    notifyLocalPlayer();
}

void TMainForm::hideEvent(QHideEvent *event) {
    QMainWindow::hideEvent(event);
    // Hides the window system makes by itself, such as minimising, are skipped; a hide made by the
    // program saves the page.
    if (m_closed || event->spontaneous())
        return;
    m_editor.setMainformHide(true);
    m_editor.save();
}

void TMainForm::closeEvent(QCloseEvent *event) {
    closeSequence();
    event->accept();
}

void TMainForm::keyReleaseEvent(QKeyEvent *event) {
    // F11 acts whatever has the focus.
    if (event->key() == Qt::Key_F11) {
        m_projects->startSimulator();
        return;
    }
    // Every other key goes on to QMainWindow.
    QMainWindow::keyReleaseEvent(event);
}

void TMainForm::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    // While the start screen is up, setShown(true) runs again after each resize.
    if (isStartToolbarShown())
        m_start->setShown(true);
}

// Runs once, from closeEvent or the destructor, whichever comes first; m_closed also stops later
// activation and hide events from saving.
void TMainForm::closeSequence() {
    if (m_closed)
        return;
    m_closed = true;
    // Tools are told before the project closes.
    for (studio::Tool *tool : m_tools)
        tool->windowClosing();
    // Taken before CloseProject so they name the page that was open. With no page open the file is
    // empty, and the stored last page is left as it was.
    const QString folder = m_editor.ProjectRootPath();
    const QString file = m_editor.CurrentUIfilename();
    m_editor.CloseProject();
    if (!file.isEmpty())
        m_config.setLastPage(folder, file);
    // Stored as it is applied at start: where the frame is, how large the inside.
    m_config.setPlacement(QRect(pos(), size()), m_config.ExpanderAdviceObj().value_or(0));
    m_config.setGrid(m_menus->showsGrid());
    // pageCountAtClose combines the project's page count with the row count of the page list.
    m_config.setPageCount(pageCountAtClose(m_projects->PageCount(), m_pageList->count()));
    QString error;
    // A failed save is only logged, and closing goes on.
    if (!m_config.save(&error))
        qWarning("%s", qUtf8Printable(error));
}

} // namespace studio
