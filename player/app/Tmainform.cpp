/*
 * Runs the player window. It owns the page surface, the settings panel, the page runtime, the
 * controller link, the chat service, the script runners, the command listener and the download
 * controller, and wires their signals together in the constructor and wireRuntime. The constructor
 * reads the stored configuration; start then shows the window full screen and loads the first
 * page, either the project's entry page or the page named on the command line. Each tick of the
 * user timer drives the status line, the page clock, the link and the chat. Opening the settings
 * panel clears and disables the page, and closing it or finishing a download reloads the entry
 * page. FormClose saves the window state and stops every worker, only once, guarded by
 * Appcloseing.
 */
#include "Tmainform.h"

#include "BasicSettingsMapping.h"
#include "KeyCommands.h"
#include "PageLink.h"
#include "net/ChatMessages.h"
#include "net/UdpCommand.h"
#include "project/ProjectPaths.h"
#include "protocol/WireTexts.h"
#include "runtime/AppConfig.h"
#include "runtime/Messages.h"
#include "runtime/PageSurface.h"
#include "runtime/StatusLine.h"
#include "script/LineEngine.h"
#include "script/LuaLibrary.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTextStream>

namespace {
// The panel's preferred size. placeConfigPanel narrows the width to the window and grows the
// height on tall windows.
constexpr int SettingsPanelWidth = 449;
constexpr int SettingsPanelHeight = 300;
// Counts of status-line ticks, which the user timer advances, for how long each message stays.
constexpr int HoldMessageTicks = 5;
constexpr int ScriptFailureTicks = 5;
constexpr int TransferRefusedTicks = 10;

QString text(const char *utf8) {
    return QString::fromUtf8(utf8);
}
} // namespace

// Falls back to the current position for a value that was never saved. A left edge past the
// screen's width, or a top within 100 pixels of its bottom, is replaced by half that dimension. On
// an 800×600 screen a saved (900, 550) becomes (400, 300) and a saved (100, 200) is kept. With an
// empty screen size (0×0) any positive value is replaced by 0.
QPoint FormShowPosition(std::optional<int> savedX, std::optional<int> savedY, QPoint current,
                        QSize screen) {
    int left = savedX.value_or(current.x());
    int top = savedY.value_or(current.y());
    if (left > screen.width())
        left = screen.width() / 2;
    if (top > screen.height() - 100)
        top = screen.height() / 2;
    return QPoint(left, top);
}

// The initializers run in member declaration order. m_runtime reads m_surface, m_bridge reads
// m_runtime, and m_lua reads m_bridge, so each must stay declared after what it uses.
Tmainform::Tmainform(const PlayerOptions &options, QWidget *parent)
    : QWidget(parent), m_options(options), m_surface(new PageSurface(this)),
      m_config(new SettingsPanel(this)), m_runtime(m_surface->MainWorkArea(), Lua_KeyValues),
      m_designerFinder(options.designerAddress, options.designerPort), m_link(options.linkTimings),
      m_bridge(*this, m_runtime, Lua_KeyValues, *this,
               project::appStoredRootPath(options.executableDir)),
      m_lua(m_bridge, LuaLibrary::defaultFileName(options.executableDir)),
      m_scripts({[this](const QString &code, const QString &para) {
                     // Line scripts run through the bridge, which gives them the window, the
                     // runtime and the stored root path.
                     return Run_Script(code, para, m_bridge);
                 },
                 [this](const QString &code, const QString &para) {
                     // An empty result from RunLuaScript counts as success.
                     return m_lua.RunLuaScript(code, para).isEmpty();
                 },
                 [this](const QString &what) {
                     // Queued, so noteScriptFailure runs later from this window's event loop,
                     // whatever thread reports the failure.
                     QMetaObject::invokeMethod(
                         this, [this, what] { noteScriptFailure(what); }, Qt::QueuedConnection);
                 }}),
      m_commands(options.commandPort),
      m_downloads(*m_config, *this, project::defaultUIStoredRootPath(options.executableDir)) {
    setObjectName(QStringLiteral("Mainform"));
    m_chat.setPort(options.chatRelayPort);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    resize(498, 756);
    m_config->resize(SettingsPanelWidth, SettingsPanelHeight);
    // Hidden until ShowUpgradeForm toggles it.
    m_config->hide();

    m_userTimer.setInterval(options.userTimerInterval);

    // Used by FormShowPosition and applyScreenMode. It stays empty when there is no screen, and
    // both callers handle that.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_screenSize = screen->size();

    // Reads the configuration before any signal is connected, so the settings applied there reach
    // no slot yet.
    iniAppData();

    connect(&m_userTimer, &QTimer::timeout, this, &Tmainform::UserTimerTimer);
    connect(&m_runtime.pages(), &PageLoader::pageLoaded, this, &Tmainform::onPageLoaded);
    connect(&m_runtime.pages().builder(), &PageBuilder::fitRequested, this, &Tmainform::fitPage);
    // Any timer a page adds starts the user timer.
    connect(&m_runtime.pages().builder(), &PageBuilder::timerAdded, &m_userTimer,
            qOverload<>(&QTimer::start));
    connect(&m_runtime.pages(), &PageLoader::entryPageMissing, this, &Tmainform::ShowUpgradeForm);
    connect(&m_runtime.pages(), &PageLoader::statusMessage, this,
            [this](const QString &info, int delays) { ShowInfoBox(info, 0, 0, delays); });
    connect(&m_runtime.switcher(), &PageSwitcher::statusMessage, this,
            [this](const QString &info, int delays) { ShowInfoBox(info, 0, 0, delays); });
    // The press time is recorded so the release below can measure how long the user held.
    connect(m_surface->MainWorkArea(), &WorkAreaItem::pressed, this,
            [this] { m_hold.RecordPressBeginTime(QDateTime::currentDateTime()); });
    wireRuntime();
    connect(m_surface->MainWorkArea(), &WorkAreaItem::released, this, [this] {
        switch (m_hold.CheckIfUserWantUpdateUI(QDateTime::currentDateTime())) {
        case HoldToConfigure::HoldResult::OpenSettings:
            ShowUpgradeForm();
            break;
        case HoldToConfigure::HoldResult::ShowHoldMessage:
            ShowInfoBox(text(messages::HoldForSettings), 0, 0, HoldMessageTicks);
            break;
        case HoldToConfigure::HoldResult::Nothing:
            break;
        }
    });
    connect(m_config, &SettingsPanel::okClicked, this, &Tmainform::SaveConfigSettings);
    connect(m_config, &SettingsPanel::cancelClicked, this, &Tmainform::CloseConfigWindow);
    connect(m_config, &SettingsPanel::backToSystemClicked, this, &Tmainform::CloseConfigWindow);
    connect(m_config, &SettingsPanel::searchClicked, this, &Tmainform::FindUIDesigner);
    connect(m_config, &SettingsPanel::startDownloadRequested, this, &Tmainform::DownloadUI);
    connect(m_config, &SettingsPanel::saveTokenClicked, this, &Tmainform::Button_SaveTokenClick);
    connect(&m_commands, &CommandListener::received, this, &Tmainform::IdUDPServer1UDPRead);
    // Only coming online restarts the command listener; going offline does nothing here.
    connect(&m_link, &ControllerLink::onlineChanged, this, [this](bool online) {
        if (online)
            StartUDPServer();
    });
    connect(m_config, &SettingsPanel::pageChanged, this, &Tmainform::onConfigPageChanged);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &Tmainform::HandleAppLifeEvent);
}

Tmainform::~Tmainform() {
    stopScripts();
}

// Runs from FormClose and again from the destructor.
void Tmainform::stopScripts() {
    // Sleeping scripts wake; scripts waiting for this thread are served meanwhile.
    m_bridge.stop();
    m_scripts.stopAll([] { QCoreApplication::processEvents(); });
}

void Tmainform::wireRuntime() {
    ActionDispatcher &dispatcher = m_runtime.dispatcher();
    connect(&dispatcher, &ActionDispatcher::ShowUpgradeForm, this, &Tmainform::ShowUpgradeForm);
    connect(&dispatcher, &ActionDispatcher::ShowIMsettingForm, this, &Tmainform::ShowIMsettingForm);
    connect(&dispatcher, &ActionDispatcher::debugLog, this,
            [this](const QString &note, int delays) { ShowInfoBox(note, 0, 0, delays); });
    // The three functions are called each time the state is needed, so they always read the
    // current mode and connection state.
    m_runtime.setLinkState({[this] { return m_basic.mode; },
                            [this] { return m_link.isMainTCPClientConnected(); },
                            [this] { return m_chat.IMisConnect(); }});
    connect(&dispatcher, &ActionDispatcher::RunScriptbyNewThread, this,
            [this](const QString &code, const QString &para) {
                m_scripts.RunScriptbyNewThread(code, para);
            });
    connect(&dispatcher, &ActionDispatcher::SendTCP, this, [this](const QString &message) {
        // Sends to the target host taken from the loaded page's settings in onPageLoaded.
        m_link.SendTCP(m_targetHost, m_targetPort, message);
    });
    connect(&dispatcher, &ActionDispatcher::IM_servicSendMsg, &m_chat,
            &ChatService::IM_servicSendMsg);
    connect(&m_chat, &ChatService::statusText, this,
            [this](const QString &text, int delays, bool success) {
                // Successes use the status line's success style; failures go to the ordinary info
                // box.
                if (success)
                    statusLine()->ShowSuccess(text, delays);
                else
                    ShowInfoBox(text, 0, 0, delays);
            });
    connectChatToPage(m_chat, m_link, m_runtime);
    connectLinkToPage(m_link, m_runtime);
    StateReports &reports = m_link.reports();
    connect(&reports, &StateReports::debugLog, this,
            [this](const QString &note, int delays) { ShowInfoBox(note, 0, 0, delays); });
    connect(&reports, &StateReports::LoadNotAllowUI, this, &Tmainform::LoadNotAllowUI);
    connect(&m_link, &ControllerLink::statusText, this,
            [this](const QString &text, int delays) { statusLine()->ShowNote(text, delays); });
    connect(&m_link, &ControllerLink::failureText, this,
            [this](const QString &text, int delays) { ShowInfoBox(text, 0, 0, delays); });
    connect(&m_link, &ControllerLink::wantsUserTimer, &m_userTimer, qOverload<>(&QTimer::start));
    // Names that no page object carries may name a fixed part of the window.
    m_runtime.operations().setFallback([this](const QString &name) -> QGraphicsObject * {
        const QList<QGraphicsItem *> items = m_surface->scene()->items();
        for (QGraphicsItem *item : items) {
            QGraphicsObject *object = item->toGraphicsObject();
            if (object && object->objectName() == name)
                return object;
        }
        return nullptr;
    });
}

StatusLine *Tmainform::statusLine() const {
    return m_surface->statusLine();
}

void Tmainform::iniAppData() {
    m_appStoredRootPath = project::appStoredRootPath(m_options.executableDir);
    MyINI = std::make_unique<AppConfig>(m_appStoredRootPath + QStringLiteral("AppConfig.dat"));
    Appcloseing = false;
    m_isFixtheScreen = MyINI->fullscreen();

    // A page given on the command line marks the window as the simulator, whatever title is
    // stored.
    setWindowTitle(m_options.pageArgument.isEmpty() ? MyINI->title()
                                                    : text(messages::SimulatorTitle));
    // The panel starts out showing the stored values.
    m_basic = BasicSettingsMapping::read(*MyINI);
    m_config->setBasicSettings(m_basic);
    applyNoteSettings();
    applyChatAccount();

    statusLine()->setFillColour(QColor::fromRgba(m_basic.statusColour));
    m_surface->setAngle(MyINI->angle());

    // The default project folder; start replaces it when a page was given on the command line.
    setProjectRoot(project::defaultUIStoredRootPath(m_options.executableDir));
}

// The runtime and the bridge must always look at the same project folder, so every change of root
// goes through here.
void Tmainform::setProjectRoot(const QString &uiStoredRootPath) {
    m_uiStoredRootPath = uiStoredRootPath;
    m_runtime.setProjectRoot(uiStoredRootPath);
    m_bridge.setDocumentPath(uiStoredRootPath);
}

void Tmainform::applyChatAccount() {
    m_chat.setAccount(
        {m_basic.chatUser, m_basic.chatPassword, m_basic.chatDeviceID, m_basic.chatServer});
}

// A token that cannot be read only shows a message. A readable one overwrites the four chat fields
// of whatever the panel currently shows (other unsaved edits included), forces Automatic mode, and
// saves as OK would.
void Tmainform::Button_SaveTokenClick() {
    ChatService::Account account;
    if (!ChatService::Token_GetData(m_config->token(), &account)) {
        showMessageBox(text(messages::TokenError), [] {});
        return;
    }
    BasicSettings edited = m_config->basicSettings();
    edited.chatUser = account.IMuserName;
    edited.chatPassword = account.IMpassword;
    edited.chatServer = account.IMServer;
    edited.chatDeviceID = account.IMRcverName;
    edited.mode = ConnectionMode::Automatic;
    m_config->setBasicSettings(edited);
    SaveConfigSettings();
}

void Tmainform::applyNoteSettings() {
    m_runtime.dispatcher().setShowDebugData(m_basic.showDebugData);
    m_link.setShowDebugData(m_basic.showDebugData);
    m_link.setShowTcpStatus(m_basic.showTcpStatus);
}

void Tmainform::start() {
    // The application title is the caption and the build. Qt writes the
    // application's name after every window title, and the caption is
    // already there: naming only the build keeps it from showing twice.
    QApplication::setApplicationDisplayName(QStringLiteral("Build:") + text(messages::BuildTag));
    // Always starts full screen, overriding the stored value read in iniAppData. The F-key toggle
    // and FormClose still use and save the flag.
    m_isFixtheScreen = true;
    applyScreenMode();
    if (m_options.pageArgument.isEmpty()) {
        LoadUI(project::entryPagePath(m_uiStoredRootPath));
    } else {
        setProjectRoot(project::uiRootOfPage(m_options.pageArgument));
        LoadUI(QFileInfo(m_options.pageArgument).absoluteFilePath());
    }
    // The controller link and the chat relay start only in the modes that use them.
    if (usesControllerLink(m_basic.mode))
        m_link.StartTCPClientSendThread();
    if (usesChatRelay(m_basic.mode))
        m_chat.IM_iniService();
}

void Tmainform::applyScreenMode() {
    if (m_isFixtheScreen) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        // Without a window manager the request alone leaves the window small.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            setGeometry(screen->geometry());
        showFullScreen();
    } else {
        setWindowFlags(Qt::Window);
        const page::PageSettings &page = m_runtime.pages().settings();
        // Sizes the window to the page, bounded by the screen. A 1024×768 page on an 800×600
        // screen gives 800×600; with no screen size known, the page size is used unbounded.
        resize(
            QSize(page.width, page.height)
                .boundedTo(m_screenSize.isEmpty() ? QSize(page.width, page.height) : m_screenSize));
        showNormal();
    }
}

void Tmainform::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Show events arrive again after every hide or change of window flags; positioning and the
    // screenshot timer happen only on the first.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    FormShow();
    if (!m_options.screenshotPath.isEmpty())
        QTimer::singleShot(m_options.screenshotDelayMs, this, &Tmainform::saveScreenshot);
}

void Tmainform::FormShow() {
    // A full-screen window keeps its place; only a normal window is moved to the saved position.
    if (isFullScreen())
        return;
    move(FormShowPosition(MyINI->x(), MyINI->y(), pos(), m_screenSize));
}

void Tmainform::saveScreenshot() {
    QTextStream out(stdout);
    if (grab().save(m_options.screenshotPath))
        out << "screenshot saved: " << m_options.screenshotPath << Qt::endl;
    else
        QTextStream(stderr) << "could not save the screenshot to " << m_options.screenshotPath
                            << Qt::endl;
    close();
}

void Tmainform::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    // Tells the page it went to the background each time the window is hidden.
    m_runtime.pages().DoActionByEvenID(PageEvents::onBackGround, QString());
}

void Tmainform::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The surface always fills the window, and the panel is placed again for the new size.
    m_surface->setGeometry(rect());
    placeConfigPanel();
}

void Tmainform::keyReleaseEvent(QKeyEvent *event) {
    FormKeyUp(event->key(), event->modifiers());
    event->accept();
}

void Tmainform::FormKeyUp(int key, Qt::KeyboardModifiers modifiers) {
    // Any key release counts as user input for the page switcher before the key is interpreted.
    m_runtime.switcher().userInput();
    switch (keyCommandFor(key, modifiers)) {
    case KeyCommand::DimAndShowSettings:
        m_surface->MainWorkArea()->setOpacity(0.5);
        ShowUpgradeForm();
        break;
    case KeyCommand::ToggleSettings:
        ShowUpgradeForm();
        break;
    case KeyCommand::Close:
        close();
        break;
    case KeyCommand::ShowConnectSettings:
        ShowIMsettingForm();
        break;
    case KeyCommand::ToggleFixedScreen:
        // The current page is loaded again so it is fitted to the new screen mode.
        m_isFixtheScreen = !m_isFixtheScreen;
        applyScreenMode();
        LoadUI(m_runtime.pages().CurrentUIPage());
        break;
    case KeyCommand::GoBack:
        if (shouldGoBack(m_runtime.pages().LastUIPage()))
            LoadUI(m_runtime.pages().LastUIPage());
        break;
    case KeyCommand::None:
        break;
    }
}

void Tmainform::LoadUI(const QString &uiFileName) {
    m_runtime.switcher().LoadUI(uiFileName);
}

void Tmainform::AL_LoadUI(const QString &url) {
    // A URL that names no existing file of the project is ignored without notice.
    const QString path = project::pagePath(m_uiStoredRootPath, url);
    if (project::fileExists(path))
        LoadUI(path);
}

void Tmainform::LoadNotAllowUI() {
    const QString path = project::notAllowPagePath(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // The cached report that forbids the panel is applied again after every
    // load; reloading the page it already shows would never end.
    if (project::fileExists(path) && m_runtime.pages().CurrentUIPage() != path)
        LoadUI(path);
}

void Tmainform::ChangeUIAngle(int angle) {
    MyINI->setAngle(angle);
    // A failed save is reported, but the new angle is still applied for this session.
    if (!MyINI->sync())
        ShowInfoBox(MyINI->errorString(), 0, 0, 5);
    m_surface->setAngle(angle);
}

// Returns 0 when there is no screen or the orientation is not one of the four named ones.
int Tmainform::GetScreenOrient() const {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    switch (screen->orientation()) {
    case Qt::PortraitOrientation:
        return 1;
    case Qt::LandscapeOrientation:
        return 2;
    case Qt::InvertedPortraitOrientation:
        return 3;
    case Qt::InvertedLandscapeOrientation:
        return 4;
    default:
        return 0;
    }
}

void Tmainform::onPageLoaded() {
    // Each loaded page names the host that link messages go to, and the timer restarts for its
    // clock.
    m_targetHost = m_runtime.pages().settings().host;
    m_userTimer.start();
}

void Tmainform::fitPage(const page::PageSettings &settings, const QString &backgroundPath) {
    m_surface->fitPage(settings, backgroundPath, m_isFixtheScreen);
    // In a window the window follows the work area's size; full screen keeps the screen size.
    if (!m_isFixtheScreen)
        resize(m_surface->MainWorkArea()->size().toSize());
}

void Tmainform::UserTimerTimer() {
    statusLine()->tick();
    // While the settings panel is open, the page clock and the chat stand still, but the link
    // still steps.
    if (!m_config->isVisible())
        m_runtime.clock().UserTimerTimer();
    if (usesControllerLink(m_basic.mode))
        m_link.UserTimerStep(m_targetHost, m_targetPort);
    if (usesChatRelay(m_basic.mode) && !m_config->isVisible())
        m_chat.tick();
}

void Tmainform::noteScriptFailure(const QString &what) {
    // Failures are shown only with debug data switched on; otherwise they pass silently.
    if (m_basic.showDebugData)
        ShowInfoBox(text(messages::ScriptFailed) + what, 0, 0, ScriptFailureTicks);
}

void Tmainform::ShowInfoBox(const QString &info, int x, int y, int delays) {
    statusLine()->ShowInfoBox(info, x, y, delays);
}

void Tmainform::HideInfoBox() {
    statusLine()->HideInfoBox();
}

// Toggles the panel. Opening it resets progress and busy state, shows the download page, tells
// whether an entry page exists, searches for designers, clears the page, fills the basic page, and
// raises the panel above the surface. Closing it this way makes the page live again and reloads
// the entry page.
void Tmainform::ShowUpgradeForm() {
    m_config->setDownloadProgress(0);
    statusLine()->hide();
    m_config->setBusy(false);
    m_config->setVisible(!m_config->isVisible());
    if (m_config->isVisible()) {
        placeConfigPanel();
        m_config->setCurrentPage(SettingsPanel::DownloadPage);
        m_config->setNoProjectNoticeVisible(
            !project::fileExists(project::entryPagePath(m_uiStoredRootPath)));
        FindUIDesigner();
        setPageLive(false);
        m_config->setStartDownloadEnabled(true);
        ShowIMsettingForm();
        m_config->raise();
        statusLine()->hide();
        update();
    } else {
        setPageLive(true);
        LoadUI(project::entryPagePath(m_uiStoredRootPath));
    }
}

void Tmainform::setPageLive(bool live) {
    // Nothing behind the settings panel may send a task while an installer
    // configures the panel: the objects go, the surface takes no touch and
    // the page timers stand still.
    if (!live)
        m_runtime.pages().ClearWorkArea();
    // Disabled, the work area takes no presses, so a hold cannot reopen the panel behind it.
    m_surface->MainWorkArea()->setEnabled(live);
}

void Tmainform::ShowIMsettingForm() {
    m_chat.IM_serviceDisconnect();
    statusLine()->hide();
    // A copy, so m_basic keeps the stored custom values. With a tick off, the box shows the target
    // currently in use instead.
    BasicSettings shown = m_basic;
    if (!shown.userIP)
        shown.serverIP = m_targetHost;
    if (!shown.userPort)
        shown.serverPort = m_targetPort;
    m_config->setBasicSettings(shown);
}

void Tmainform::onConfigPageChanged(int page) {
    // Only the basic page (index 2) shows the settings, so it is refreshed from the current values
    // when chosen.
    if (page > SettingsPanel::RemotePage)
        ShowIMsettingForm();
    placeConfigPanel();
}

void Tmainform::placeConfigPanel() {
    const int width = qMin(SettingsPanelWidth, this->width());
    // The basic page runs from the top to 20 pixels above the bottom; the others are centred. In a
    // 498×756 window the width is 449 at x 24; the download page gets height max(300, 252) = 300
    // at y 228, and the basic page height 736 at y 0.
    if (m_config->currentPage() > SettingsPanel::RemotePage) {
        m_config->setGeometry((this->width() - width) / 2, 0, width, height() - 20);
    } else {
        const int panelHeight = qMax(SettingsPanelHeight, height() / 3);
        m_config->setGeometry((this->width() - width) / 2, (height() - panelHeight) / 2, width,
                              panelHeight);
    }
}

void Tmainform::FindUIDesigner() {
    // The listener is started first so the designers' answers to the search can be heard.
    StartUDPServer();
    const QString error = m_designerFinder.FindUIDesigner();
    if (!error.isEmpty())
        ShowInfoBox(error, 0, 0, 5);
}

void Tmainform::StartUDPServer() {
    // Never restarts while the window closes, or after the port was given up.
    if (Appcloseing || m_keepConfiguration)
        return;
    const QString error = m_commands.StartUDPServer();
    if (!error.isEmpty())
        giveUpCommandPort(error);
}

// Setting m_keepConfiguration makes FormClose skip saving and StartUDPServer never retry. The two
// modal boxes run before the window closes and mustEnd(1) is emitted.
void Tmainform::giveUpCommandPort(const QString &error) {
    m_keepConfiguration = true;
    ShowInfoBox(error, 0, 0, 10);
    QMessageBox::critical(this, windowTitle(), text(messages::CommandPortFailed) + error);
    QMessageBox::critical(this, windowTitle(), text(messages::AnotherCopyRunning));
    close();
    emit mustEnd(1);
}

void Tmainform::IdUDPServer1UDPRead(const QString &text, const QString &senderAddress) {
    // The page's own code sees the datagram only as its parameter string.
    m_runtime.pages().DoActionByEvenID(PageEvents::onUDP, text);
    const net::UdpCommand command = net::readUdpCommand(text);
    const QHostAddress sender(senderAddress);
    // Built once per datagram from the current settings and target host.
    const RemoteTrust trust = remoteTrust();
    using Kind = net::UdpCommand::Kind;
    switch (command.kind) {
    // The sender's address becomes the download address. The early return also skips the
    // page-loading check below.
    case Kind::DesignerAnswer:
        if (trust.mayTransferFrom(sender))
            m_config->setDownloadAddress(senderAddress);
        return;
    case Kind::UpdateObject:
        // An update that did not parse is dropped.
        if (command.updateValid)
            m_runtime.operations().UpdateUI(command.name, command.text, command.alpha,
                                            command.percent);
        break;
    case Kind::Code:
        if (trust.mayRunCode(sender))
            m_runtime.dispatcher().DoButtonAction(text, senderAddress);
        break;
    case Kind::DownloadPanel:
        if (!trust.mayTransferFrom(sender))
            break;
        ShowUpgradeForm();
        // Starts a download only while the button is enabled, and disables it first, so repeated
        // commands start one download.
        if (command.startDownload && m_config->isStartDownloadEnabled()) {
            m_config->setStartDownloadEnabled(false);
            DownloadUI();
        }
        break;
    case Kind::FindDesigner:
        FindUIDesigner();
        break;
    case Kind::Other:
        // Any other datagram runs a fixed task, with the datagram's text as its parameter.
        m_scripts.RunScriptbyNewThread(QString::fromLatin1(protocol::UnknownDatagramTask), text);
        break;
    }
    // A page's code runs when it loads: only the designer's preview on this
    // computer may name one.
    if (command.loadPage && RemoteTrust::isThisComputer(sender)) {
        // A folder of 10 characters or fewer loads nothing, but the title still changes to the
        // simulator's.
        if (command.folder.size() > 10) {
            const QString root = project::rootOfSentFolder(command.folder);
            setProjectRoot(root);
            LoadUI(root + project::toNativeName(command.pageFile));
        }
        setWindowTitle(QString::fromUtf8(messages::SimulatorTitle));
    }
}

RemoteTrust Tmainform::remoteTrust() const {
    // The controller host is the target host of the page currently loaded.
    return RemoteTrust({m_basic.networkCode, m_basic.projectTransfer, m_targetHost,
                        m_basic.designerAddress});
}

// A refused server is named in the status line and in the file-name label. The start button is
// enabled again so the user can change the address.
void Tmainform::DownloadUI() {
    const QString server = ProjectDownload::serverUrl(m_config->downloadAddress());
    if (!remoteTrust().mayDownloadFrom(server)) {
        const QString refused = QString::fromUtf8(messages::TransferRefused) + server;
        ShowInfoBox(refused, 0, 0, TransferRefusedTicks);
        m_config->setDownloadFileName(refused);
        m_config->setStartDownloadEnabled(true);
        return;
    }
    m_downloads.DownloadUI();
}

void Tmainform::showDownloadInfo(const QString &info, int delays) {
    ShowInfoBox(info, 0, 0, delays);
}

void Tmainform::showDownloadSuccess(const QString &info, int delays) {
    statusLine()->ShowSuccess(info, delays);
}

void Tmainform::showDownloadMessageBox(const QString &info) {
    showMessageBox(info, [] {});
}

// Stops the clock, clears the page and drops the controller connection before a download replaces
// the project files.
void Tmainform::pauseForDownload() {
    m_userTimer.stop();
    m_runtime.pages().ClearWorkArea();
    if (m_link.isMainTCPClientConnected())
        m_link.DisconnectTCP();
}

void Tmainform::resumeAfterDownload() {
    // The timer is not restarted once the window is closing.
    if (!Appcloseing)
        m_userTimer.start();
}

// Makes the page live again, switches to the downloaded project's root, and loads its entry page
// with updates held off, so the surface repaints once when they are turned back on.
void Tmainform::showDownloadedProject(const QString &storageFolder) {
    m_surface->MainWorkArea()->setOpacity(1);
    m_config->hide();
    setPageLive(true);
    setProjectRoot(project::rootOfSentFolder(storageFolder));
    m_surface->setUpdatesEnabled(false);
    LoadUI(project::entryPagePath(m_uiStoredRootPath));
    m_surface->setUpdatesEnabled(true);
}

void Tmainform::SaveConfigSettings() {
    const BasicSettings edited = m_config->basicSettings();
    BasicSettingsMapping::write(*MyINI, edited);
    // The edited values take effect even when saving them fails; the error is shown after the
    // panel has closed.
    const bool saved = MyINI->sync();
    m_basic = BasicSettingsMapping::applied(m_basic, edited);
    statusLine()->setFillColour(QColor::fromRgba(m_basic.statusColour));
    applyNoteSettings();
    applyChatAccount();
    if (usesChatRelay(m_basic.mode))
        m_chat.IM_iniService();

    CloseConfigWindow();
    if (!saved)
        ShowInfoBox(MyINI->errorString(), 0, 0, 10);
}

// Both Cancel and "back to system" land here: no edits are kept, the page becomes live and
// undimmed, and the entry page is loaded with updates held off.
void Tmainform::CloseConfigWindow() {
    m_config->hide();
    setPageLive(true);
    m_surface->MainWorkArea()->setOpacity(1);
    m_surface->setUpdatesEnabled(false);
    LoadUI(project::entryPagePath(m_uiStoredRootPath));
    m_surface->setUpdatesEnabled(true);
}

// Returns true whatever the state. On becoming active, the listener restarts and a keep-alive is
// sent when the controller link is not connected but its mode uses one.
bool Tmainform::HandleAppLifeEvent(Qt::ApplicationState state) {
    switch (state) {
    case Qt::ApplicationActive:
        StartUDPServer();
        if (!m_link.isMainTCPClientConnected() && usesControllerLink(m_basic.mode))
            m_link.SendTCP(m_targetHost, m_targetPort, QString::fromLatin1(protocol::KeepAlive));
        TimerUpdateUI().start();
        m_userTimer.start();
        break;
    case Qt::ApplicationInactive:
        TimerUpdateUI().stop();
        break;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        // A panel in the background hears no commands; a window that merely
        // lost the focus still does (the designer beside it sends previews).
        m_commands.stop();
        break;
    default:
        break;
    }
    return true;
}

void Tmainform::showInfo(const QString &info, int delays) {
    ShowInfoBox(info, 0, 0, delays);
}

// Opens the box without blocking. It deletes itself on close, and `closed` runs from its finished
// signal, whatever button or key closed it.
void Tmainform::showMessageBox(const QString &info, std::function<void()> closed) {
    auto *box =
        new QMessageBox(QMessageBox::Information, windowTitle(), info, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [closed = std::move(closed)] { closed(); });
    box->open();
}

// The five methods from here on are ScriptPage's calls, each passed on to the window's own method.
void Tmainform::closeWindow() {
    CloseApp();
}

void Tmainform::loadProjectPage(const QString &url) {
    AL_LoadUI(url);
}

void Tmainform::turnPage(int degrees) {
    ChangeUIAngle(degrees);
}

int Tmainform::screenOrientation() const {
    return GetScreenOrient();
}

void Tmainform::CloseApp() {
    close();
}

void Tmainform::closeEvent(QCloseEvent *event) {
    // The close is always accepted; FormClose does the shutdown work.
    FormClose();
    event->accept();
}

void Tmainform::FormClose() {
    // Runs once. Appcloseing is set first, so the timer, listener and download callbacks that fire
    // during the shutdown see the window closing. Position and screen mode are saved unless the
    // command port was given up. Scripts stop last, after the workers that could start them.
    if (Appcloseing)
        return;
    Appcloseing = true;
    m_runtime.pages().setClosing(true);
    if (!m_keepConfiguration) {
        MyINI->setPosition(x(), y());
        MyINI->setFullscreen(m_isFixtheScreen);
        if (!MyINI->sync())
            QTextStream(stderr) << MyINI->errorString() << Qt::endl;
    }
    hide();
    m_downloads.stop();
    m_commands.stop();
    m_userTimer.stop();
    TimerUpdateUI().stop();
    m_link.DisconnectTCP();
    stopScripts();
    statusLine()->setClosing(true);
}
