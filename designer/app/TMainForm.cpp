#include "TMainForm.h"

#include "base/Messages.h"
#include "net/DesignerListener.h"
#include "net/LocalPlayerNotice.h"
#include "net/PlayerLink.h"
#include "net/TaskSender.h"
#include "page/PageSettings.h"
#include "page/ValueForms.h"
#include "project/PanelPackaging.h"
#include "project/ProjectCheck.h"
#include "project/ProjectPaths.h"
#include "tools/BackgroundColourTab.h"
#include "tools/MoreObjectForm.h"
#include "tools/NewProjectTab.h"
#include "tools/TransferTab.h"
#include "workspace/AttributeEditor.h"
#include "workspace/DemoMode.h"
#include "workspace/InfoBox.h"
#include "workspace/ObjectAdder.h"
#include "workspace/ObjectLibrary.h"
#include "workspace/PageCommands.h"
#include "workspace/PageListPanel.h"
#include "workspace/PropertyPanel.h"
#include "workspace/SurfaceItems.h"
#include "workspace/WorkAreaEditor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using studio::ui;

namespace msg = studio::messages;

namespace {

constexpr int FirstClientWidth = 1012;
constexpr int FirstClientHeight = 835;
constexpr int MinimumHeight = 620;
constexpr int ReminderBlinkMs = 800;
constexpr int NewProjectTool = 1;
constexpr int TransferTool = 2;
constexpr int BackgroundColourTool = 6;
// Where the controller listens for the tasks of demonstration mode.
constexpr quint16 TargetPort = 8800;
// The layout pad shows at start only on windows taller than this.
constexpr int PadShownAboveHeight = 768;
const QString PictureFilter = QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif)");

} // namespace

TMainForm::TMainForm(const QString &appDir, StudioPorts ports, QWidget *parent)
    : QMainWindow(parent), m_paths(appDir), m_config(m_paths.configFile()),
      m_notice(std::make_unique<LocalPlayerNotice>(ports.localPlayer)),
      m_listener(new DesignerListener(ports.designer, this)),
      m_transfer(new TransferServer(ports.transfer, this)),
      m_players(
          new PlayerLink([this] { return m_transfer->portForPlayers(m_editor.ProjectRootPath()); },
                         ports.localPlayer, this)) {
    connect(m_listener, &DesignerListener::datagramReceived, m_players, &PlayerLink::announcement);
    // Closing a project stops serving it.
    connect(&m_editor, &studio::PageEditor::pageClosed, m_transfer, &TransferServer::stop);
    setWindowTitle(ui(msg::Caption));
    setMinimumHeight(MinimumHeight);

    m_dialogs.runNewProjectDialog = [this] { return m_tools->showTab(NewProjectTool); };
    m_dialogs.runTransferDialog = [this] { m_tools->showTab(TransferTool); };
    m_dialogs.askPageName = [this](const QString &proposal) {
        bool ok = false;
        const QString answer =
            QInputDialog::getText(this, ui(msg::PageNameCaption), ui(msg::PageNamePrompt),
                                  QLineEdit::Normal, proposal, &ok);
        // Cancelling gives the proposal, as the prompt always has.
        return ok ? answer : proposal;
    };
    m_dialogs.askYesNo = [this](const QString &question) {
        return QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
    };
    m_dialogs.showMessage = [this](const QString &text) {
        QMessageBox::warning(this, windowTitle(), text);
    };

    m_tools = new TMoreObjectForm(this);
    m_newProject = new NewProjectTab(m_paths);
    m_tools->addTool(NewProjectTool, m_newProject, QStringLiteral("New Project"));
    connect(m_newProject, &NewProjectTab::okClicked, m_tools, &QDialog::accept);
    connect(m_newProject, &NewProjectTab::cancelClicked, m_tools, &QDialog::reject);
    m_transferTab = new TransferTab(*m_transfer, *m_players);
    m_tools->addTool(TransferTool, m_transferTab, QStringLiteral("App Transfer"), QSize(650, 500));
    m_backgroundColour = new BackgroundColourTab;
    m_tools->addTool(BackgroundColourTool, m_backgroundColour, ui("背景颜色"));
    connect(m_backgroundColour, &BackgroundColourTab::okClicked, m_tools, &QDialog::accept);
    connect(m_backgroundColour, &BackgroundColourTab::cancelClicked, m_tools, &QDialog::reject);

    m_packaging = new PanelPackaging(m_paths.appPath(), packaging::scratchFolder(), this);
    connect(m_packaging, &PanelPackaging::preparing, this,
            [this] { m_info->ShowDesignerInfo(ui(msg::PleaseWait)); });
    connect(m_packaging, &PanelPackaging::toolStarted, this,
            [this](bool started, const QStringList &arguments) {
                m_info->HideDesignerInfo();
                statusBar()->showMessage(
                    started ? ui(msg::PackagingStarted).arg(arguments.join(u' '))
                            : ui(msg::NoPackagingTool)
                                  .arg(QDir::toNativeSeparators(m_packaging->toolPath())));
            });
    connect(m_packaging, &PanelPackaging::scratchFolderRefused, this,
            [this](const QString &folder) {
                m_info->HideDesignerInfo();
                statusBar()->showMessage(ui(msg::ForeignScratchFolder).arg(folder));
            });
    m_workArea = new studio::WorkAreaEditor(m_editor, this);
    connect(m_workArea, &studio::WorkAreaEditor::statusText, this,
            [this](const QString &text) { statusBar()->showMessage(text); });
    connect(m_workArea, &studio::WorkAreaEditor::frameLeft, this, &TMainForm::notifyLocalPlayer);
    setCentralWidget(buildSurfaceArea());
    auto *dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("RightPanel"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget);
    auto *tabs = new QTabWidget;
    m_adder = std::make_unique<studio::ObjectAdder>(m_editor);
    m_pageCommands = std::make_unique<studio::PageCommands>(m_editor, *m_adder, *m_workArea);
    auto *library = new studio::ObjectLibrary(m_paths, *m_adder, *m_view);
    tabs->addTab(library, ui("新建"));
    connect(library, &studio::ObjectLibrary::objectsAdded, this,
            [this](const QList<int> &xmlIds) { m_workArea->selectElement(xmlIds.constFirst()); });
    connect(library, &studio::ObjectLibrary::pointerAt, this, [this](const QPoint &at) {
        statusBar()->showMessage(QString::number(at.x()) + u',' + QString::number(at.y()));
    });
    connect(library, &studio::ObjectLibrary::picturesWanted, this, &TMainForm::addPictureButtons);
    studio::PanelSetup setup;
    setup.padShown = m_config.h().value_or(FirstClientHeight) > PadShownAboveHeight;
    setup.maxTextSize = m_config.MaxTxtSize();
    setup.userFonts = userFonts();
    m_properties = new studio::PropertyPanel(m_editor, *m_workArea, setup);
    connect(m_properties, &studio::PropertyPanel::pictureExchangeWanted, this,
            &TMainForm::chooseExchangedPicture);
    tabs->addTab(m_properties, ui("属性"));
    tabs->addTab(buildProjectPanel(), ui("页面/项目"));
    tabs->setCurrentIndex(2);
    connect(m_workArea, &studio::WorkAreaEditor::selectionChanged, tabs,
            [tabs](QGraphicsObject *object) {
                if (object)
                    tabs->setCurrentIndex(0);
            });
    dock->setWidget(tabs);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    m_pageList = new PageListPanel(m_pageListWidget, m_tabs, this);
    m_projects = std::make_unique<studio::ProjectCommands>(
        studio::ProjectParts{m_paths, m_config, m_editor, *m_pageList, *m_pageCommands,
                             *m_newProject, *m_transfer, *m_players, *m_packaging, m_dialogs});
    m_projectName->setText(m_projects->CurrentProjectFolder());
    connect(m_projects.get(), &studio::ProjectCommands::projectNamed, m_projectName,
            &QLineEdit::setText);
    connect(m_projects.get(), &studio::ProjectCommands::projectShown, this, [this](bool open) {
        if (open)
            m_info->HideDesignerInfo();
        setStartToolbarShown(!open);
        updateCaption();
    });
    connect(m_projects.get(), &studio::ProjectCommands::statusText, this,
            [this](const QString &text) { statusBar()->showMessage(text); });
    connect(m_transfer, &TransferServer::statusText, this,
            [this](const QString &text) { statusBar()->showMessage(text); });
    connect(m_pageList, &PageListPanel::pageChosen, this, &TMainForm::switchPage);
    buildMenus();
    buildObjectMenu();

    m_LayoutSaveAll = new QPushButton(QStringLiteral("(1)"));
    m_LayoutSaveAll->setObjectName(QStringLiteral("LayoutSaveAll"));
    m_LayoutSaveAll->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_LayoutSaveAll->hide();
    statusBar()->addPermanentWidget(m_LayoutSaveAll);
    m_zoom = new QSlider(Qt::Horizontal);
    m_zoom->setObjectName(QStringLiteral("ZoomSlider"));
    m_zoom->setRange(10, 150);
    m_zoom->setValue(100);
    m_zoom->setFixedWidth(160);
    m_zoom->installEventFilter(this);
    connect(m_zoom, &QSlider::valueChanged, m_view, &studio::DesignView::setZoom);
    statusBar()->addPermanentWidget(m_zoom);
    connect(m_LayoutSaveAll, &QPushButton::clicked, this, &TMainForm::saveCommand);
    m_reminderBlink.setInterval(ReminderBlinkMs);
    connect(&m_reminderBlink, &QTimer::timeout, this, [this] {
        m_LayoutSaveAll->setText(m_LayoutSaveAll->text().isEmpty() ? QStringLiteral("(1)")
                                                                   : QString());
    });

    m_editor.setConfirmOverwrite([this](const QString &path) {
        return m_dialogs.askYesNo(ui(msg::ChangedOnDisk).arg(QDir::toNativeSeparators(path)));
    });
    connect(&m_editor, &studio::PageEditor::message, this,
            [this](const QString &text) { m_dialogs.showMessage(text); });
    connect(&m_editor, &studio::PageEditor::statusText, this,
            [this](const QString &text) { statusBar()->showMessage(text); });
    connect(&m_editor, &studio::PageEditor::pageOpened, this, &TMainForm::onPageOpened);
    connect(&m_editor, &studio::PageEditor::pendingDeletionsChanged, this, [this](int count) {
        m_LayoutSaveAll->setVisible(count > 0);
        if (count > 0)
            m_reminderBlink.start();
        else
            m_reminderBlink.stop();
    });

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
    m_tabs->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *cloneTab = new QAction(ui(msg::ClonePage), m_tabs);
    auto *deleteTab = new QAction(ui(msg::DeletePage), m_tabs);
    connect(cloneTab, &QAction::triggered, this,
            [this] { m_projects->clonePage(m_pageList->activeTabPage()); });
    connect(deleteTab, &QAction::triggered, this,
            [this] { m_projects->deletePage(m_pageList->activeTabPage()); });
    m_tabs->addActions({cloneTab, deleteTab});
    layout->addWidget(m_tabs);

    m_view = new studio::DesignView(&m_editor.surface().scene(), m_workArea->frame(),
                                    m_editor.surface().MainWorkArea());
    layout->addWidget(m_view, 1);
    connect(
        m_view, &studio::DesignView::objectPressed, m_workArea,
        [this](QGraphicsObject *object, Qt::KeyboardModifiers modifiers, Qt::MouseButton button) {
            m_editor.SavePage();
            m_workArea->select(object, modifiers, button);
        });
    connect(m_view, &studio::DesignView::backgroundPressed, this, [this] {
        m_editor.SavePage();
        m_workArea->clearSelection();
    });
    connect(m_view, &studio::DesignView::arrowPressed, m_workArea, &studio::WorkAreaEditor::nudge);
    m_taskSender = new TaskSender(this);
    m_demo = new studio::DemoMode(
        m_editor,
        [this](const QString &host, quint16 port, const QString &task) {
            m_taskSender->send(host, port, task);
        },
        this);
    connect(m_view, &studio::DesignView::demoPressed, m_demo, &studio::DemoMode::press);
    connect(m_view, &studio::DesignView::demoMoved, m_demo, &studio::DemoMode::move);
    connect(m_view, &studio::DesignView::demoReleased, m_demo, &studio::DemoMode::release);
    connect(m_demo, &studio::DemoMode::pageWanted, this, [this](const QString &page) {
        switchPage(page);
        // The page opened in demonstration mode goes on answering as a panel.
        m_demo->setTarget(m_editor.loaded().TargetHost, TargetPort);
    });
    connect(m_demo, &studio::DemoMode::statusText, this,
            [this](const QString &text) { statusBar()->showMessage(text); });
    connect(m_taskSender, &TaskSender::failed, this,
            [this](const QString &text) { statusBar()->showMessage(text); });
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_info = new InfoBox(m_view);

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
    connect(newButton, &QPushButton::clicked, this, [this] { m_projects->newProject(); });
    connect(openButton, &QPushButton::clicked, this, [this] {
        m_projects->openProject(QFileDialog::getOpenFileName(
            this, ui(msg::OpenProject), m_paths.projectsFolder(), QStringLiteral("*.ui (*.ui)")));
    });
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
    connect(plus, &QPushButton::clicked, this, [this] {
        m_projects->AddPage(m_EditPageName->text());
        if (m_EditPageName->text().toUpper().contains(QLatin1String("PAGE")))
            m_EditPageName->setText(QStringLiteral("Page_") +
                                    QString::number(m_pageList->count() + 1));
    });
    connect(m_EditPageName, &QLineEdit::returnPressed, this,
            [this] { m_projects->AddPage(m_EditPageName->text()); });

    m_projectName = new QLineEdit;
    m_projectName->setReadOnly(true);
    layout->addWidget(m_projectName);
    layout->addWidget(buildPageSettings());
    m_settingsEditor =
        new studio::AttributeEditor(m_editor, studio::AttributeEditor::Kind::Settings);
    layout->addWidget(m_settingsEditor);
    connect(&m_editor, &studio::PageEditor::surfaceRebuilt, m_settingsEditor,
            [this] { m_settingsEditor->showElement(0); });
    m_pageListWidget = new QListWidget;
    m_pageListWidget->setObjectName(QStringLiteral("ListBoxPageListII"));
    m_pageListWidget->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *clone = new QAction(ui("克隆"), m_pageListWidget);
    auto *remove = new QAction(ui("删除"), m_pageListWidget);
    connect(clone, &QAction::triggered, this,
            [this] { m_projects->clonePage(m_pageList->selectedListPage()); });
    connect(remove, &QAction::triggered, this,
            [this] { m_projects->deletePage(m_pageList->selectedListPage()); });
    m_pageListWidget->addActions({clone, remove});
    layout->addWidget(m_pageListWidget, 1);
    return panel;
}

QWidget *TMainForm::buildPageSettings() {
    auto *box = new QWidget;
    auto *form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    m_pageWidth = new QLineEdit;
    m_pageHeight = new QLineEdit;
    m_pageHost = new QLineEdit;
    m_pageWidth->setObjectName(QStringLiteral("PageWidth"));
    m_pageHeight->setObjectName(QStringLiteral("PageHeight"));
    m_pageHost->setObjectName(QStringLiteral("PageHost"));
    auto *size = new QHBoxLayout;
    size->addWidget(m_pageWidth);
    size->addWidget(m_pageHeight);
    form->addRow(ui("分辨率:"), size);
    form->addRow(ui("主 机   IP:"), m_pageHost);
    for (QLineEdit *edit : {m_pageWidth, m_pageHeight, m_pageHost}) {
        connect(edit, &QLineEdit::textEdited, this, &TMainForm::writePageSettings);
        // Enter shows the page at its new size.
        connect(edit, &QLineEdit::returnPressed, this, &TMainForm::saveCommand);
    }
    return box;
}

void TMainForm::writePageSettings() {
    m_pageCommands->writePageSettings(m_pageWidth->text(), m_pageHeight->text(),
                                      m_pageHost->text());
}

void TMainForm::buildObjectMenu() {
    const auto add = [this](const char *caption, auto slot) {
        auto *action = new QAction(ui(caption), m_view);
        connect(action, &QAction::triggered, m_workArea, slot);
        m_view->addAction(action);
        return action;
    };
    add("顶部对齐", &studio::WorkAreaEditor::alignTops);
    add("左边对齐", &studio::WorkAreaEditor::alignLefts);
    add("水平居中", &studio::WorkAreaEditor::centreHorizontally);
    add("垂直居中", &studio::WorkAreaEditor::centreVertically);
    add("还原尺寸", &studio::WorkAreaEditor::restoreSize);
    add("移到顶层", [this] { m_workArea->changeZOrder(studio::ZOrder::Top); });
    add("+ 上移一层", [this] { m_workArea->changeZOrder(studio::ZOrder::Up); });
    add("- 下移一层", [this] { m_workArea->changeZOrder(studio::ZOrder::Down); });
    add("移到底层", [this] { m_workArea->changeZOrder(studio::ZOrder::Bottom); });
    add("删除", &studio::WorkAreaEditor::deleteSelection);
}

void TMainForm::chooseExchangedPicture() {
    if (!m_workArea->CurrentIMG())
        return;
    const QString picture = QFileDialog::getOpenFileName(this, ui("点击这里更换图片"),
                                                         m_paths.imagesFolder(), PictureFilter);
    if (!picture.isEmpty())
        m_pageCommands->exchangePicture(picture);
}

void TMainForm::addPictureButtons(const QPoint &at) {
    if (m_editor.isOpen())
        m_pageCommands->addPictureButtons(QFileDialog::getOpenFileNames(this, ui("图片按钮"),
                                                                        m_paths.imagesFolder(),
                                                                        PictureFilter),
                                          at);
}

QStringList TMainForm::userFonts() const {
    QFile list(m_paths.userFonts());
    if (!list.open(QIODevice::ReadOnly))
        return {};
    QStringList fonts;
    for (const QString &line : QString::fromUtf8(list.readAll()).split(u'\n')) {
        const QString font = line.trimmed();
        if (!font.isEmpty())
            fonts.append(font);
    }
    return fonts;
}

bool TMainForm::userEditingData() const {
    const QWidget *focus = QApplication::focusWidget();
    return qobject_cast<const QLineEdit *>(focus) ||
           qobject_cast<const QAbstractSpinBox *>(focus) ||
           qobject_cast<const QTextEdit *>(focus) || qobject_cast<const QPlainTextEdit *>(focus);
}

void TMainForm::buildMenus() {
    QMenu *file = menuBar()->addMenu(ui("文件"));
    QMenu *create = file->addMenu(ui("新建"));
    create->addAction(ui("项目"), m_projects.get(), &studio::ProjectCommands::newProject);
    create->addAction(ui("页面"), this, [this] {
        m_projects->AddPage(m_dialogs.askPageName(ui(msg::NewPageProposal)));
    });
    file->addAction(ui("打开项目..."), this, [this] {
        m_projects->openProject(QFileDialog::getOpenFileName(
            this, ui(msg::OpenProject), m_paths.projectsFolder(), QStringLiteral("*.ui (*.ui)")));
    });
    QAction *save = file->addAction(ui("保存"), this, &TMainForm::saveCommand);
    save->setShortcut(QKeySequence::Save);
    file->addSeparator();
    QAction *quit = file->addAction(ui("退出"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu *tools = menuBar()->addMenu(ui("工具"));
    QAction *transfer = tools->addAction(ui("程序传送"), m_projects.get(),
                                         &studio::ProjectCommands::transferCommand);
    transfer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    tools->addAction(ui("启动模拟器(F11)"), m_projects.get(),
                     &studio::ProjectCommands::startSimulator);
    tools->addMenu(QStringLiteral("Android"))
        ->addAction(ui("编译"), m_projects.get(), &studio::ProjectCommands::packageCommand);

    QMenu *edit = menuBar()->addMenu(ui("编辑"));
    QAction *undo = m_editor.edits().undoStack().createUndoAction(this, ui("撤销"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_editor.edits().undoStack().createRedoAction(this, ui("重做"));
    // Ctrl+Y as well, whatever the platform's own redo key is.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        redoKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Y));
    redo->setShortcuts(redoKeys);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addAction(ui("删除"), this, &TMainForm::deleteSelection);
    m_frames = edit->addAction(ui("显示边框"), m_view, &studio::DesignView::setShowFrames);
    m_frames->setCheckable(true);
    m_frames->setChecked(true);
    m_Grid = edit->addAction(ui("显示网格"), m_view, &studio::DesignView::setShowGuides);
    m_Grid->setCheckable(true);
    m_Grid->setChecked(m_config.Grid());
    m_view->setShowGuides(m_config.Grid());
    QAction *proportional =
        edit->addAction(ui("比例保持"), m_workArea, &studio::WorkAreaEditor::setProperScalIMG);
    proportional->setCheckable(true);
    proportional->setChecked(true);
    QAction *demo = edit->addAction(ui("演示模式 (测试界面)"), this, &TMainForm::setDemoMode);
    demo->setCheckable(true);
    QAction *snapping =
        edit->addAction(ui("对齐辅助"), m_workArea, &studio::WorkAreaEditor::setSnapping);
    snapping->setCheckable(true);
    connect(m_workArea, &studio::WorkAreaEditor::snapGuidesChanged, m_view,
            &studio::DesignView::setSnapGuides);
    edit->addAction(ui("缩放设计区"), this, [this] {
        // Between the page's own size and the width of the view.
        const int fit = qBound(
            10,
            int(100.0 * m_view->viewport()->width() / (m_editor.surface().pageSize().width() + 80)),
            150);
        m_zoom->setValue(m_view->zoom() == 100 ? fit : 100);
    });
    edit->addAction(ui("背景图片..."), this, [this] {
        const QString picture = QFileDialog::getOpenFileName(this, ui("背景图片"),
                                                             m_paths.imagesFolder(), PictureFilter);
        if (!picture.isEmpty())
            m_pageCommands->setBackgroundPicture(picture);
    });
    edit->addAction(ui("背景颜色..."), this, [this] {
        if (!m_editor.isOpen())
            return;
        const page::PageSettings settings = page::PageSettings::read(m_editor.document());
        m_backgroundColour->prepare(settings.color.value_or(0xFFFFFFFF), settings.color1,
                                    settings.src.size() > 0);
        if (m_tools->showTab(BackgroundColourTool) == 1)
            m_pageCommands->setBackgroundColour(m_backgroundColour->colour(),
                                                m_backgroundColour->gradientEnd(),
                                                m_backgroundColour->removesPicture());
    });
    edit->addAction(ui("更换图片..."), this, &TMainForm::chooseExchangedPicture);
    QMenu *pages = edit->addMenu(ui("页面管理"));
    pages->addAction(ui("新建空白页"), this, [this] {
        m_projects->AddPage(m_dialogs.askPageName(ui(msg::NewPageProposal)));
    });
    pages->addAction(ui("克隆当前页"), this,
                     [this] { m_projects->clonePage(m_pageList->activeTabPage()); });
    pages->addAction(ui("删除当前页"), this,
                     [this] { m_projects->deletePage(m_pageList->activeTabPage()); });
}

void TMainForm::readConfiguration() {
    const QString lastPath = m_config.LastPath();
    const QString lastFile = m_config.LastFile();
    const QRect first(x(), y(), FirstClientWidth, FirstClientHeight);
    move(m_config.x().value_or(first.x()), m_config.y().value_or(first.y()));
    resize(m_config.w().value_or(first.width()), m_config.h().value_or(first.height()));
    if (lastPath.isEmpty())
        setStartToolbarShown(true);
    else
        m_projects->openLastProject(lastPath, lastFile);
}

bool TMainForm::isStartToolbarShown() const {
    return !m_LayoutShowToolsBar->isHidden();
}

void TMainForm::setStartToolbarShown(bool shown) {
    m_LayoutShowToolsBar->setVisible(shown);
    if (shown) {
        m_LayoutShowToolsBar->move((m_view->width() - m_LayoutShowToolsBar->width()) / 2,
                                   m_view->height() / 4);
        m_LayoutShowToolsBar->raise();
    }
}

void TMainForm::onPageOpened() {
    const studio::LoadedPage &page = m_editor.loaded();
    m_projects->setPageDefaults(QSize(page.TargetWide, page.TargetHeight), page.TargetHost);
    if (!m_isUserSwitchPage)
        m_pageList->RefreshPageList(m_editor.ProjectRootPath(), m_editor.CurrentUIfilename(),
                                    m_paths.defaultThumbnail());
    updateCaption();
    m_pageWidth->setText(QString::number(page.TargetWide));
    m_pageHeight->setText(QString::number(page.TargetHeight));
    m_pageHost->setText(page.TargetHost);
    m_settingsEditor->showElement(0);
    m_info->HideDesignerInfo();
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
    if (!m_editor.isOpen()) {
        setWindowTitle(ui(msg::Caption));
        return;
    }
    setWindowTitle(ui(msg::Caption) + ui(msg::CaptionSeparator) +
                   m_projects->CurrentProjectFolder() + ui(msg::CaptionSeparator) +
                   m_editor.CurrentUIfilename());
}

void TMainForm::notifyLocalPlayer() {
    if (m_editor.isOpen())
        m_notice->NotifyLocalPlayer(m_editor.ProjectRootPath(), m_editor.CurrentUIfilename());
}

void TMainForm::switchPage(const QString &page) {
    if (page.isEmpty() || page == m_editor.CurrentUIfilename())
        return;
    m_isUserSwitchPage = true;
    m_editor.SavePage();
    const QString root = m_editor.ProjectRootPath();
    m_editor.CloseProject();
    m_editor.OpenPage(root, page);
    m_isUserSwitchPage = false;
    updateCaption();
}

void TMainForm::setDemoMode(bool on) {
    // What is tried out is the page as saved; frames would hide how it looks.
    if (on)
        m_editor.SavePage();
    m_workArea->clearSelection();
    m_frames->setChecked(!on);
    m_view->setShowFrames(!on);
    m_view->setDemoMode(on);
    m_demo->setTarget(m_editor.loaded().TargetHost, TargetPort);
    m_editor.rebuildSurface();
}

bool TMainForm::showsFrames() const {
    return m_frames->isChecked();
}

void TMainForm::saveCommand() {
    m_editor.SaveAndReload();
    m_LayoutSaveAll->hide();
}

void TMainForm::deleteSelection() {
    m_workArea->deleteSelection();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event) {
    // A double click on the zoom slider shows the page at its own size.
    if (watched == m_zoom && event->type() == QEvent::MouseButtonDblClick) {
        m_zoom->setValue(100);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    m_editor.setMainformHide(false);
    if (isStartToolbarShown())
        m_LayoutShowToolsBar->raise();
    if (!m_listener->isActive() && !m_listener->activate())
        m_info->ShowDesignerInfo(ui(msg::UdpPortFailed));
}

void TMainForm::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isActiveWindow() || m_closed)
        return;
    // Another program (a player, say) comes to the front: it sees the page as it is now.
    m_editor.setMainformHide(true);
    m_editor.SavePage();
    notifyLocalPlayer();
}

void TMainForm::hideEvent(QHideEvent *event) {
    QMainWindow::hideEvent(event);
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
    // F11 acts whatever has the focus.
    if (event->key() == Qt::Key_F11) {
        m_projects->startSimulator();
        return;
    }
    // Delete in a box being typed in belongs to the box.
    if (event->key() == Qt::Key_Delete && !userEditingData()) {
        deleteSelection();
        return;
    }
    QMainWindow::keyReleaseEvent(event);
}

void TMainForm::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    if (isStartToolbarShown())
        setStartToolbarShown(true);
}

void TMainForm::closeSequence() {
    if (m_closed)
        return;
    m_closed = true;
    m_listener->deactivate();
    m_packaging->removeScratchFolder();
    const QString folder = m_editor.ProjectRootPath();
    const QString file = m_editor.CurrentUIfilename();
    m_editor.CloseProject();
    if (!file.isEmpty())
        m_config.setLastPage(folder, file);
    m_config.setPlacement(geometry(), m_config.ExpanderAdviceObj().value_or(0));
    m_config.setGrid(m_Grid->isChecked());
    m_config.setPageCount(pageCountAtClose(m_projects->PageCount(), m_pageList->count()));
    QString error;
    if (!m_config.save(&error))
        qWarning("%s", qUtf8Printable(error));
}
