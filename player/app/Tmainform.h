#pragma once

#include "DownloadFlow.h"
#include "HoldToConfigure.h"
#include "PlayerOptions.h"
#include "RemoteTrust.h"
#include "ScriptPage.h"
#include "SettingsPanel.h"
#include "UiBridge.h"
#include "net/ChatService.h"
#include "net/CommandListener.h"
#include "net/ControllerLink.h"
#include "net/DesignerFinder.h"
#include "runtime/PageRuntime.h"
#include "script/LuaEngine.h"
#include "script/ScriptDispatcher.h"
#include "store/KeyValueStore.h"

#include <QPoint>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class AppConfig;
class PageSurface;
class StatusLine;

// Where the window goes when it is shown: the saved position, pulled back
// onto the screen when it was saved beyond it.
QPoint FormShowPosition(std::optional<int> savedX, std::optional<int> savedY, QPoint current,
                        QSize screen);

// The player's one window: the page surface with its status line, the
// settings panel, the page clock and the configuration. It owns the parts
// and wires them; each part keeps its own state.
class Tmainform : public QWidget, private ScriptPage, private DownloadWindow {
    Q_OBJECT
public:
    explicit Tmainform(const PlayerOptions &options, QWidget *parent = nullptr);
    ~Tmainform() override;

    // Shows the window and the first page.
    void start();

    void LoadUI(const QString &uiFileName);
    // Scripts' page switch: a page of the project, when it exists.
    void AL_LoadUI(const QString &url);
    // The page shown when the controller forbids the panel, from the user's
    // documents folder, when it exists.
    void LoadNotAllowUI();
    // Turns the page surface and the status line, and keeps the angle.
    void ChangeUIAngle(int angle);
    // 0 unknown, 1 portrait, 2 landscape, 3 and 4 the same upside down.
    int GetScreenOrient() const;
    void ShowUpgradeForm();
    void ShowIMsettingForm();
    void CloseConfigWindow();
    void SaveConfigSettings();
    void FindUIDesigner();
    // Listens on the command port unless it does; a port taken by another
    // program ends this one.
    void StartUDPServer();
    void IdUDPServer1UDPRead(const QString &text, const QString &senderAddress);
    void DownloadUI();
    void ShowInfoBox(const QString &info, int x, int y, int delays);
    void HideInfoBox();
    void CloseApp();
    bool HandleAppLifeEvent(Qt::ApplicationState state);
    // One tick of the page clock: status line, page timers, controller link.
    void UserTimerTimer();

    QString AppStoredRootPath() const { return m_appStoredRootPath; }
    QString UIStoredRootPath() const { return m_uiStoredRootPath; }
    QString TargetHost() const { return m_targetHost; }
    bool isFixtheScreen() const { return m_isFixtheScreen; }
    ConnectionMode Controlchannel() const { return m_basic.mode; }
    const BasicSettings &appliedSettings() const { return m_basic; }

    PageLoader &pages() { return m_runtime.pages(); }
    PageRuntime &runtime() { return m_runtime; }
    KeyValueStore &keyValues() { return Lua_KeyValues; }
    PageSurface *surface() const { return m_surface; }
    StatusLine *statusLine() const;
    SettingsPanel *LayoutConfig() const { return m_config; }
    QTimer &UserTimer() { return m_userTimer; }
    QTimer &TimerUpdateUI() { return m_link.reports().TimerUpdateUI(); }
    ControllerLink &link() { return m_link; }
    ChatService &chat() { return m_chat; }
    ScriptDispatcher &scripts() { return m_scripts; }
    CommandListener &commands() { return m_commands; }
    DownloadFlow &downloads() { return m_downloads; }
    LuaEngine &lua() { return m_lua; }
    HoldToConfigure &hold() { return m_hold; }

signals:
    // The program cannot go on: end it with this exit code.
    void mustEnd(int exitCode);

protected:
    void showEvent(QShowEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // What scripts may do to the page and the window.
    void showInfo(const QString &info, int delays) override;
    void showMessageBox(const QString &info, std::function<void()> closed) override;
    void closeWindow() override;
    void loadProjectPage(const QString &url) override;
    // What a download needs of the window.
    void showDownloadInfo(const QString &info, int delays) override;
    void showDownloadSuccess(const QString &info, int delays) override;
    void showDownloadMessageBox(const QString &info) override;
    void pauseForDownload() override;
    void resumeAfterDownload() override;
    void showDownloadedProject(const QString &storageFolder) override;
    // What the settings in force allow senders on the network.
    RemoteTrust remoteTrust() const;
    // Another program holds the command port: say so and end, leaving the
    // configuration as it is.
    void giveUpCommandPort(const QString &error);
    void turnPage(int degrees) override;
    int screenOrientation() const override;

    void iniAppData();
    void wireRuntime();
    void stopScripts();
    // Which notes the status line shows: debug notes, link status texts.
    void applyNoteSettings();
    // The relay account of the settings in force.
    void applyChatAccount();
    // The settings panel's token: fills the relay account, or says it is no token.
    void Button_SaveTokenClick();
    void setProjectRoot(const QString &uiStoredRootPath);
    void fitPage(const page::PageSettings &settings, const QString &backgroundPath);
    void FormShow();
    void FormKeyUp(int key, Qt::KeyboardModifiers modifiers);
    void FormClose();
    void applyScreenMode();
    void placeConfigPanel();
    void setPageLive(bool live);
    // What a script threw, shown while debug data is on.
    void noteScriptFailure(const QString &what);
    void onConfigPageChanged(int page);
    void onPageLoaded();
    void saveScreenshot();

    PlayerOptions m_options;
    std::unique_ptr<AppConfig> MyINI;
    PageSurface *m_surface;
    SettingsPanel *m_config;
    KeyValueStore Lua_KeyValues;
    PageRuntime m_runtime;
    HoldToConfigure m_hold;
    DesignerFinder m_designerFinder;
    QTimer m_userTimer;
    ControllerLink m_link;
    ChatService m_chat;
    UiBridge m_bridge;
    LuaEngine m_lua;
    ScriptDispatcher m_scripts;
    CommandListener m_commands;
    DownloadFlow m_downloads;

    QString m_appStoredRootPath;
    QString m_uiStoredRootPath;
    QString m_targetHost;
    QString m_targetPort = QStringLiteral("8800");
    BasicSettings m_basic;
    QSize m_screenSize;
    bool m_isFixtheScreen = true;
    bool m_shownOnce = false;
    bool Appcloseing = false;
    // Set when the program ends because it cannot run beside another copy.
    bool m_keepConfiguration = false;
};
