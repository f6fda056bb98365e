/*
 * The designer's main window builds the page tab bar, a graphics view onto the page editor's
 * surface scene, the project dock with the page list, and the menus, and sends every page command
 * (new or open project, add, clone, delete or switch page, save) to m_editor. The editor's signals
 * come back here: pageOpened takes the page's target size and host, rebuilds the page list, sets
 * the caption and notifies the local player, and pendingDeletionsChanged drives a blinking save
 * reminder. Most page commands keep one order: save the current page, close the project, change
 * the files, then open a page again. The window's place, the last page and the page count are read
 * from the configuration at start and written once by closeSequence, which m_closed guards.
 * Dialogs go through the callables set in the constructor.
 */
#include "TMainForm.h"

#include "InfoBox.h"
#include "Messages.h"
#include "PageListPanel.h"
#include "SurfaceItems.h"
#include "tools/DesignerListener.h"
#include "tools/LocalPlayerNotice.h"
#include "tools/MoreObjectForm.h"
#include "tools/NewProjectTab.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace msg = studio::messages;

namespace {

// The window's size when the configuration holds none.
constexpr int FirstClientWidth = 1012;
constexpr int FirstClientHeight = 835;
constexpr int MinimumHeight = 620;
// The reminder's text toggles on each tick, so it shows for 800 ms and then is blank for 800 ms.
constexpr int ReminderBlinkMs = 800;
// The id the new-project tab is registered under in the tools dialog; runNewProjectDialog shows
// the tab with this id.
constexpr int NewProjectTool = 1;
// The page a project opens on when no other page is named, and the page deletePage warns about.
const QString entryPage = QStringLiteral("index.ui");

// The last name of a folder given with its delimiter.
QString lastComponent(const QString &folder) {
    // Trailing slashes are chopped first so that a folder given with its delimiter still yields
    // its name: "C:\Work\Demo\" becomes "C:/Work/Demo" and gives "Demo". A path with no slash
    // comes back whole, since lastIndexOf gives -1 and mid starts at 0.
    QString path = QDir::fromNativeSeparators(folder);
    while (path.endsWith(u'/'))
        path.chop(1);
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString withDelimiter(const QString &folder) {
    // Gives the folder in native separators with one trailing separator added only when it is
    // missing, so callers can append a file or folder name directly.
    QString native = QDir::toNativeSeparators(folder);
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

} // namespace

TMainForm::TMainForm(const QString &appDir, StudioPorts ports, QWidget *parent)
    : QMainWindow(parent), m_paths(appDir), m_config(m_paths.configFile()),
      m_notice(std::make_unique<LocalPlayerNotice>(ports.localPlayer)),
      m_listener(new DesignerListener(ports.designer, this)) {
    setWindowTitle(ui(msg::Caption));
    setMinimumHeight(MinimumHeight);

    // newProject compares this dialog result with 1 to tell an accepted dialog from a cancelled
    // one.
    runNewProjectDialog = [this] { return m_tools->showTab(NewProjectTool); };
    // Asks for a page name with the proposal filled in; AddPage and clonePage both go through this
    // callable.
    askPageName = [this](const QString &proposal) {
        bool ok = false;
        const QString answer =
            QInputDialog::getText(this, ui(msg::PageNameCaption), ui(msg::PageNamePrompt),
                                  QLineEdit::Normal, proposal, &ok);
        // Cancelling gives the proposal, as the prompt always has.
        return ok ? answer : proposal;
    };
    askYesNo = [this](const QString &question) {
        return QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
    };
    showMessage = [this](const QString &text) { QMessageBox::warning(this, windowTitle(), text); };

    // The new-project tab's OK and Cancel close the tools dialog with accept or reject, and that
    // ends runNewProjectDialog.
    m_tools = new TMoreObjectForm(this);
    m_newProject = new NewProjectTab(m_paths);
    m_tools->addTool(NewProjectTool, m_newProject, QStringLiteral("New Project"));
    connect(m_newProject, &NewProjectTab::okClicked, m_tools, &QDialog::accept);
    connect(m_newProject, &NewProjectTab::cancelClicked, m_tools, &QDialog::reject);

    // buildSurfaceArea creates m_tabs, m_view and m_info, and buildProjectPanel creates
    // m_pageListWidget. PageListPanel below and the calls at the end of the constructor need all
    // of them, so these builders must run first.
    setCentralWidget(buildSurfaceArea());
    auto *dock = new QDockWidget(ui("页面/项目"), this);
    dock->setObjectName(QStringLiteral("ProjectDock"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(buildProjectPanel());
    addDockWidget(Qt::RightDockWidgetArea, dock);
    m_pageList = new PageListPanel(m_pageListWidget, m_tabs, this);
    connect(m_pageList, &PageListPanel::pageChosen, this, &TMainForm::switchPage);
    buildMenus();

    // A red "(1)" in the status bar stands for deletions that are not saved yet; clicking it
    // saves.
    m_LayoutSaveAll = new QPushButton(QStringLiteral("(1)"));
    m_LayoutSaveAll->setObjectName(QStringLiteral("LayoutSaveAll"));
    m_LayoutSaveAll->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_LayoutSaveAll->hide();
    statusBar()->addPermanentWidget(m_LayoutSaveAll);
    connect(m_LayoutSaveAll, &QPushButton::clicked, this, &TMainForm::saveCommand);
    m_reminderBlink.setInterval(ReminderBlinkMs);
    // Each tick swaps "(1)" for empty text and back, which makes the reminder blink.
    connect(&m_reminderBlink, &QTimer::timeout, this, [this] {
        m_LayoutSaveAll->setText(m_LayoutSaveAll->text().isEmpty() ? QStringLiteral("(1)")
                                                                   : QString());
    });

    // The editor asks through this callback with a path; the question shows that path in native
    // separators, and the yes or no answer is returned to the editor.
    m_editor.setConfirmOverwrite([this](const QString &path) {
        return askYesNo(ui(msg::ChangedOnDisk).arg(QDir::toNativeSeparators(path)));
    });
    connect(&m_editor, &studio::PageEditor::message, this,
            [this](const QString &text) { showMessage(text); });
    connect(&m_editor, &studio::PageEditor::statusText, this,
            [this](const QString &text) { statusBar()->showMessage(text); });
    connect(&m_editor, &studio::PageEditor::pageOpened, this, &TMainForm::onPageOpened);
    // After the document is replaced or the objects rebuilt, the surface's items get their
    // selectable flags set again.
    connect(&m_editor.edits(), &studio::PageEdits::documentReplaced, this,
            &TMainForm::makeObjectsSelectable);
    connect(&m_editor, &studio::PageEditor::objectsRebuilt, this,
            &TMainForm::makeObjectsSelectable);
    // The reminder is visible and blinking only while the count is above zero; at zero it is
    // hidden and the timer stops.
    connect(&m_editor, &studio::PageEditor::pendingDeletionsChanged, this, [this](int count) {
        m_LayoutSaveAll->setVisible(count > 0);
        if (count > 0)
            m_reminderBlink.start();
        else
            m_reminderBlink.stop();
    });

    // readConfiguration may open the last project, and onPageOpened then hides this notice again.
    m_info->ShowDesignerInfo(ui(msg::NewOrOpenProject));
    readConfiguration();
    checkInstallPlace();
}

TMainForm::~TMainForm() {
    // closeSequence runs only once, so after a closeEvent this call does nothing more.
    closeSequence();
}

QWidget *TMainForm::buildSurfaceArea() {
    auto *area = new QWidget;
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabBar;
    m_tabs->setObjectName(QStringLiteral("PageTabs"));
    // With ActionsContextMenu the clone and delete actions added below form the tab bar's
    // right-click menu, and they act on the page of the active tab.
    m_tabs->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *cloneTab = new QAction(ui(msg::ClonePage), m_tabs);
    auto *deleteTab = new QAction(ui(msg::DeletePage), m_tabs);
    connect(cloneTab, &QAction::triggered, this,
            [this] { clonePage(m_pageList->activeTabPage()); });
    connect(deleteTab, &QAction::triggered, this,
            [this] { deletePage(m_pageList->activeTabPage()); });
    m_tabs->addActions({cloneTab, deleteTab});
    layout->addWidget(m_tabs);

    // The view shows the editor's surface scene itself, so the items the editor builds appear
    // without further wiring.
    m_view = new QGraphicsView(&m_editor.surface().scene());
    m_view->setObjectName(QStringLiteral("MainFramedScrollBox"));
    m_view->setBackgroundBrush(QColor(0x3A, 0x3F, 0x47));
    m_view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Centre alignment is what CenterWorkArea relies on for a page smaller than the view.
    m_view->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_view, 1);

    m_info = new InfoBox(m_view);

    // The start bar with the large New and Open buttons is a child of the view, laid over it and
    // hidden until setStartToolbarShown places it.
    m_LayoutShowToolsBar = new QWidget(m_view);
    m_LayoutShowToolsBar->setObjectName(QStringLiteral("LayoutShowToolsBar"));
    auto *bar = new QHBoxLayout(m_LayoutShowToolsBar);
    auto *newButton = new QPushButton(ui(msg::NewProject));
    auto *openButton = new QPushButton(ui(msg::OpenProject));
    for (QPushButton *button : {newButton, openButton}) {
        button->setMinimumSize(180, 120);
        button->setStyleSheet(QStringLiteral("font-size: 20px;"));
        bar->addWidget(button);
    }
    connect(newButton, &QPushButton::clicked, this, &TMainForm::newProject);
    // A cancelled file dialog gives an empty name, and openProject then only updates the start
    // bar.
    connect(openButton, &QPushButton::clicked, this, [this] {
        openProject(QFileDialog::getOpenFileName(
            this, ui(msg::OpenProject), m_paths.projectsFolder(), QStringLiteral("*.ui (*.ui)")));
    });
    // adjustSize gives the bar its width, which setStartToolbarShown needs to centre it.
    m_LayoutShowToolsBar->adjustSize();
    m_LayoutShowToolsBar->hide();
    return area;
}

QWidget *TMainForm::buildProjectPanel() {
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    auto *nameRow = new QHBoxLayout;
    m_EditPageName = new QLineEdit(ui(msg::NewPageProposal));
    m_EditPageName->setObjectName(QStringLiteral("EditPageName"));
    auto *plus = new QPushButton(QStringLiteral("+"));
    plus->setObjectName(QStringLiteral("EditButton3"));
    nameRow->addWidget(m_EditPageName);
    nameRow->addWidget(plus);
    layout->addLayout(nameRow);
    // After adding, a name holding "page" in any case is replaced by a fresh proposal from the
    // list's count at that moment; with four pages listed, the field reads "Page_5".
    connect(plus, &QPushButton::clicked, this, [this] {
        AddPage(m_EditPageName->text());
        if (m_EditPageName->text().toUpper().contains(QLatin1String("PAGE")))
            m_EditPageName->setText(QStringLiteral("Page_") +
                                    QString::number(m_pageList->count() + 1));
    });
    // Return adds a page too, but keeps the typed name in the field.
    connect(m_EditPageName, &QLineEdit::returnPressed, this,
            [this] { AddPage(m_EditPageName->text()); });

    // Read-only: it shows the name of the current project folder, and each open updates it.
    m_projectName = new QLineEdit(m_CurrentProjectFolder);
    m_projectName->setReadOnly(true);
    layout->addWidget(m_projectName);
    m_pageListWidget = new QListWidget;
    m_pageListWidget->setObjectName(QStringLiteral("ListBoxPageListII"));
    m_pageListWidget->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The list's right-click actions act on the selected list entry, while the tab bar's act on
    // the active tab.
    auto *clone = new QAction(ui("克隆"), m_pageListWidget);
    auto *remove = new QAction(ui("删除"), m_pageListWidget);
    connect(clone, &QAction::triggered, this,
            [this] { clonePage(m_pageList->selectedListPage()); });
    connect(remove, &QAction::triggered, this,
            [this] { deletePage(m_pageList->selectedListPage()); });
    m_pageListWidget->addActions({clone, remove});
    layout->addWidget(m_pageListWidget, 1);
    return panel;
}

void TMainForm::buildMenus() {
    QMenu *file = menuBar()->addMenu(ui("文件"));
    QMenu *create = file->addMenu(ui("新建"));
    create->addAction(ui("项目"), this, &TMainForm::newProject);
    create->addAction(ui("页面"), this, [this] { AddPage(askPageName(ui(msg::NewPageProposal))); });
    file->addAction(ui("打开项目..."), this, [this] {
        openProject(QFileDialog::getOpenFileName(
            this, ui(msg::OpenProject), m_paths.projectsFolder(), QStringLiteral("*.ui (*.ui)")));
    });
    QAction *save = file->addAction(ui("保存"), this, &TMainForm::saveCommand);
    save->setShortcut(QKeySequence::Save);
    file->addSeparator();
    QAction *quit = file->addAction(ui("退出"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu *edit = menuBar()->addMenu(ui("编辑"));
    // The undo and redo actions come from the edits' undo stack, so they follow that stack for
    // their state.
    QAction *undo = m_editor.edits().undoStack().createUndoAction(this, ui("撤销"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_editor.edits().undoStack().createRedoAction(this, ui("重做"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addAction(ui("删除"), this, &TMainForm::deleteSelection);
    QMenu *pages = edit->addMenu(ui("页面管理"));
    pages->addAction(ui("新建空白页"), this,
                     [this] { AddPage(askPageName(ui(msg::NewPageProposal))); });
    pages->addAction(ui("克隆当前页"), this, [this] { clonePage(m_pageList->activeTabPage()); });
    pages->addAction(ui("删除当前页"), this, [this] { deletePage(m_pageList->activeTabPage()); });
}

void TMainForm::readConfiguration() {
    const QString lastPath = m_config.LastPath();
    const QString lastFile = m_config.LastFile();
    // Each stored value falls back on its own: position to the window's current place, size to
    // 1012 x 835.
    const QRect first(x(), y(), FirstClientWidth, FirstClientHeight);
    move(m_config.x().value_or(first.x()), m_config.y().value_or(first.y()));
    resize(m_config.w().value_or(first.width()), m_config.h().value_or(first.height()));
    // With no last project the start bar is shown; otherwise the last project opens on its last
    // page.
    if (lastPath.isEmpty())
        setStartToolbarShown(true);
    else
        openLastProject(lastPath, lastFile);
}

void TMainForm::openLastProject(const QString &lastPath, const QString &lastFile) {
    // The delimiter is added first and lastComponent strips it again, so the folder's name comes
    // out the same either way.
    const QString root = withDelimiter(lastPath);
    m_CurrentProjectFolder = lastComponent(root);
    m_projectName->setText(m_CurrentProjectFolder);
    // With no stored last file the project opens on index.ui; the start bar stays only when this
    // open fails.
    const bool opened = m_editor.OpenPage(root, lastFile.isEmpty() ? entryPage : lastFile);
    adoptPageCount();
    setStartToolbarShown(!opened);
}

void TMainForm::adoptPageCount() {
    // Combines the stored page count with the number of pages listed; newPageDefaults derives the
    // next page tag from m_PageCount.
    m_PageCount = pageCountAfterOpen(m_config.PageCount(), m_pageList->count());
}

void TMainForm::checkInstallPlace() {
    const QString executable = QDir::toNativeSeparators(m_paths.appPath());
    const QString documents = QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Warns when the program's path contains "C:\" but does not lie in the documents folder; the
    // message ends with that folder's path.
    if (executable.contains(QLatin1String("C:\\")) && !executable.contains(documents))
        showMessage(ui(msg::InstalledOnC) + documents);
}

bool TMainForm::isStartToolbarShown() const {
    return !m_LayoutShowToolsBar->isHidden();
}

void TMainForm::setStartToolbarShown(bool shown) {
    m_LayoutShowToolsBar->setVisible(shown);
    if (shown) {
        // Centred across the view with its top a quarter of the way down; a 1000 x 800 view and a
        // 400-wide bar give (300, 200). resizeEvent calls this again.
        m_LayoutShowToolsBar->move((m_view->width() - m_LayoutShowToolsBar->width()) / 2,
                                   m_view->height() / 4);
        // raise keeps the bar above the view's viewport, which is also a child of the view.
        m_LayoutShowToolsBar->raise();
    }
}

void TMainForm::onPageOpened() {
    const studio::LoadedPage &page = m_editor.loaded();
    m_target = QSize(page.TargetWide, page.TargetHeight);
    m_TargetHost = page.TargetHost;
    // During switchPage the page list is left as it is; every other open rebuilds the list and
    // marks the current file.
    if (!m_isUserSwitchPage)
        m_pageList->RefreshPageList(m_editor.ProjectRootPath(), m_editor.CurrentUIfilename(),
                                    m_paths.defaultThumbnail());
    updateCaption();
    m_info->HideDesignerInfo();
    makeObjectsSelectable();
    CenterWorkArea();
    notifyLocalPlayer();
}

void TMainForm::CenterWorkArea() {
    // A page smaller than the view sits in its middle (the view's alignment);
    // a larger one shows from its top-left corner.
    m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->minimum());
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->minimum());
}

void TMainForm::updateCaption() {
    // The caption reads "caption, separator, folder, separator, file" only while a page is open.
    if (!m_editor.isOpen()) {
        setWindowTitle(ui(msg::Caption));
        return;
    }
    setWindowTitle(ui(msg::Caption) + ui(msg::CaptionSeparator) + m_CurrentProjectFolder +
                   ui(msg::CaptionSeparator) + m_editor.CurrentUIfilename());
}

void TMainForm::makeObjectsSelectable() {
    for (QGraphicsItem *item : m_editor.surface().objects()) {
        // A caption is chosen with its picture.
        const bool caption = dynamic_cast<studio::TmyLabel *>(item) && item->parentItem() &&
                             item->parentItem() != m_editor.surface().MainWorkArea();
        // Only items with a tag above 0 can be selected, so the page settings (tag 0) and items
        // with NoTag never can.
        item->setFlag(QGraphicsItem::ItemIsSelectable, studio::itemTag(item) > 0 && !caption);
    }
}

void TMainForm::notifyLocalPlayer() {
    if (m_editor.isOpen())
        m_notice->NotifyLocalPlayer(m_editor.ProjectRootPath(), m_editor.CurrentUIfilename());
}

void TMainForm::switchPage(const QString &page) {
    // An empty name or the page already shown does nothing.
    if (page.isEmpty() || page == m_editor.CurrentUIfilename())
        return;
    // The flag is set only while the page changes, so onPageOpened skips rebuilding the list.
    m_isUserSwitchPage = true;
    m_editor.SavePage();
    // The root is read before CloseProject so it is at hand to open the chosen page.
    const QString root = m_editor.ProjectRootPath();
    m_editor.CloseProject();
    m_editor.OpenPage(root, page);
    m_isUserSwitchPage = false;
    updateCaption();
}

studio::projects::NewPage TMainForm::newPageDefaults() {
    studio::projects::NewPage page;
    page.size = m_target;
    page.host = m_TargetHost;
    page.background = m_LastBG_URL;
    page.userData = m_config.UI_XML_UserData();
    // The tag comes from the tracked page count and the listed count together.
    page.tag = studio::projects::nextPageTag(m_PageCount, m_pageList->count());
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    // The date is the locale's short date, a space, then the locale's long time.
    page.date = locale.toString(now.date(), QLocale::ShortFormat) + u' ' +
                locale.toString(now.time(), QLocale::LongFormat);
    return page;
}

void TMainForm::newProject() {
    // The proposed project name is "Project-" followed by today's date as yyyyMMdd.
    m_newProject->prepare(m_paths.projectsFolder(),
                          QStringLiteral("Project-") +
                              QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    // The editor is closed only when the dialog is accepted; a cancel leaves the open project as
    // it was.
    if (runNewProjectDialog() == 1) {
        const NewProjectChoice choice = m_newProject->choice();
        m_editor.CloseProject();
        bool ok = false;
        const int width = choice.width.toInt(&ok);
        // A width or height that does not parse falls back to 1920 or 1080, and both are then kept
        // within 1 to 8192; "10000" by "abc" gives 8192 x 1080.
        m_target.setWidth(ok ? width : 1920);
        const int height = choice.height.toInt(&ok);
        m_target.setHeight(ok ? height : 1080);
        m_target = m_target.boundedTo(QSize(8192, 8192)).expandedTo(QSize(1, 1));
        m_TargetHost = choice.host;
        m_CurrentProjectFolder = choice.name;
        m_projectName->setText(choice.name);
        const QString location = withDelimiter(choice.location);
        QString error;
        if (!studio::projects::IsValidProjectName(choice.name)) {
            showMessage(ui(msg::InvalidProjectName).arg(choice.name));
        } else {
            // An existing folder only brings a warning; creating the project still goes ahead.
            if (QFileInfo::exists(location + choice.name))
                showMessage(ui(msg::ProjectExists).arg(choice.name));
            const QString root = location + choice.name + QDir::separator();
            // A template folder is copied into the new root only when a path is given and is a
            // directory. On any failure the error that the failing call filled in is shown and no
            // page opens.
            if (!studio::projects::CreateProjectFiles(m_paths, location, choice.name,
                                                      newPageDefaults(), &error) ||
                (!choice.TemplFolderPath.isEmpty() && QFileInfo(choice.TemplFolderPath).isDir() &&
                 !studio::projects::copyTree(choice.TemplFolderPath, root, &error))) {
                showMessage(error);
            } else {
                m_editor.OpenPage(root, entryPage);
                m_info->HideDesignerInfo();
            }
        }
    }
    // The start bar shows whenever no page is open afterwards, whether the dialog was cancelled or
    // creating the project failed.
    setStartToolbarShown(!m_editor.isOpen());
}

void TMainForm::openProject(const QString &pageFile) {
    // An empty name, as from a cancelled dialog, changes nothing but the start bar.
    if (!pageFile.isEmpty()) {
        m_editor.CloseProject();
        const QFileInfo file(pageFile);
        // The project root is the chosen file's folder, and the chosen file opens as the current
        // page.
        const QString root = withDelimiter(file.absolutePath());
        m_CurrentProjectFolder = lastComponent(root);
        m_projectName->setText(m_CurrentProjectFolder);
        m_editor.OpenPage(root, file.fileName());
        m_info->HideDesignerInfo();
        adoptPageCount();
    }
    setStartToolbarShown(!m_editor.isOpen());
}

void TMainForm::AddPage(const QString &name) {
    // The name is checked first, even when no project is open.
    if (!studio::projects::IsValidPageName(name)) {
        showMessage(ui(msg::InvalidPageName).arg(name));
        return;
    }
    const QString root = m_editor.ProjectRootPath();
    if (root.isEmpty() || !m_editor.isOpen())
        return;
    // The current page is saved before the new files are made; on a file error the project stays
    // open on that page.
    m_editor.SavePage();
    const QString fileName = studio::projects::pageFileName(name);
    QString error;
    if (!studio::projects::copyDefaultBackground(m_paths, m_target, root, &error) ||
        !studio::projects::CreatePageFile(root, fileName, newPageDefaults(), &error)) {
        showMessage(error);
        return;
    }
    m_editor.CloseProject();
    // When the new page cannot be opened, index.ui is opened instead.
    if (!m_editor.OpenPage(root, fileName))
        m_editor.OpenPage(root, entryPage);
}

void TMainForm::clonePage(const QString &source) {
    if (source.isEmpty() || !m_editor.isOpen())
        return;
    // Cancelling the prompt gives the proposal, so a clone is still made under the proposed name.
    const QString answer =
        studio::projects::pageFileName(askPageName(studio::projects::cloneProposal(source)));
    // Saving first puts the current page's edits on disk before the files are copied.
    m_editor.SavePage();
    QString error;
    if (!studio::projects::clonePage(m_editor.ProjectRootPath(), source, answer, &error))
        showMessage(error);
    // The list is rebuilt even when cloning failed.
    m_pageList->RefreshPageList(m_editor.ProjectRootPath(), m_editor.CurrentUIfilename(),
                                m_paths.defaultThumbnail());
}

void TMainForm::deletePage(const QString &page) {
    if (page.isEmpty() || !m_editor.isOpen())
        return;
    // Deleting index.ui brings one warning before the confirmation and another after it.
    const bool entry = page == entryPage;
    if (entry)
        showMessage(ui(msg::IndexRequired));
    if (!askYesNo(ui(msg::ConfirmDeletePage).arg(page)))
        return;
    if (entry)
        showMessage(ui(msg::IndexDeleted));
    const QString root = m_editor.ProjectRootPath();
    const QString current = m_editor.CurrentUIfilename();
    // The project is closed before the file is removed, and the list is then rebuilt with no
    // current file.
    m_editor.CloseProject();
    QString error;
    if (!studio::projects::deletePage(root, page, &error))
        showMessage(error);
    m_pageList->RefreshPageList(root, QString(), m_paths.defaultThumbnail());
    // index.ui is tried first; when it cannot open, the page that was shown before is reopened,
    // unless it was index.ui itself or the deleted page.
    if (!m_editor.OpenPage(root, entryPage) && !entry && page != current)
        m_editor.OpenPage(root, current);
    updateCaption();
    setStartToolbarShown(!m_editor.isOpen());
}

void TMainForm::saveCommand() {
    m_editor.SaveAndReload();
    // The reminder is hidden at once, without waiting for the editor's signal.
    m_LayoutSaveAll->hide();
}

void TMainForm::deleteSelection() {
    const QList<QGraphicsItem *> selected = m_editor.surface().scene().selectedItems();
    // The Delete key and the menu command both end here; with nothing selected nothing happens.
    if (!selected.isEmpty())
        m_editor.deleteObjects(selected);
}

void TMainForm::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    m_editor.setMainformHide(false);
    if (isStartToolbarShown())
        m_LayoutShowToolsBar->raise();
    // The listener is activated when the window is first shown and tried again on each later show
    // until it works; a failure is shown in the info box.
    if (!m_listener->isActive() && !m_listener->activate())
        m_info->ShowDesignerInfo(ui(msg::UdpPortFailed));
}

void TMainForm::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    // Only the loss of activation counts, and never after closeSequence has run.
    if (event->type() != QEvent::ActivationChange || isActiveWindow() || m_closed)
        return;
    // Another program (a player, say) comes to the front: it sees the page as it is now.
    m_editor.setMainformHide(true);
    m_editor.SavePage();
    notifyLocalPlayer();
}

void TMainForm::hideEvent(QHideEvent *event) {
    QMainWindow::hideEvent(event);
    // Hides the window system causes by itself are skipped, as is any hide after closing.
    if (m_closed || event->spontaneous())
        return;
    m_editor.setMainformHide(true);
    m_editor.SaveAndReload();
}

void TMainForm::closeEvent(QCloseEvent *event) {
    closeSequence();
    event->accept();
}

void TMainForm::keyReleaseEvent(QKeyEvent *event) {
    // Delete is handled on key release; every other key goes to the base class.
    if (event->key() == Qt::Key_Delete) {
        deleteSelection();
        return;
    }
    QMainWindow::keyReleaseEvent(event);
}

void TMainForm::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    // Keeps the start bar centred as the view changes size.
    if (isStartToolbarShown())
        setStartToolbarShown(true);
}

void TMainForm::closeSequence() {
    // The guard lets closeEvent and the destructor both call this while the work is done only
    // once.
    if (m_closed)
        return;
    m_closed = true;
    m_listener->deactivate();
    // The folder and file are read before CloseProject; the last page is stored only when a file
    // was open.
    const QString folder = m_editor.ProjectRootPath();
    const QString file = m_editor.CurrentUIfilename();
    m_editor.CloseProject();
    if (!file.isEmpty())
        m_config.setLastPage(folder, file);
    // The placement is stored with the current geometry, and with 0 when the configuration has no
    // ExpanderAdviceObj value.
    m_config.setPlacement(geometry(), m_config.ExpanderAdviceObj().value_or(0));
    m_config.setGrid(m_config.Grid());
    m_config.setPageCount(pageCountAtClose(m_PageCount, m_pageList->count()));
    QString error;
    // A failed save is only logged, since the window is closing.
    if (!m_config.save(&error))
        qWarning("%s", qUtf8Printable(error));
}
