#pragma once

#include <QTimer>
#include <QWidget>

#include <chrono>

class QGraphicsOpacityEffect;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace studio {

class PlayerLink;
class TransferServer;

// "App Transfer", tab 2 of the tools window: where the project is served,
// the server's log, the players found, and the commands that search for
// players and tell them to download.
class TransferTab : public QWidget {
    Q_OBJECT
public:
    // `tick`: the wait-for-next-transfer timer's step; six quiet ones end the wait.
    TransferTab(TransferServer &server, PlayerLink &players,
                std::chrono::milliseconds tick = std::chrono::seconds(1),
                QWidget *parent = nullptr);

    QListWidget &playerList() { return *m_players; }
    bool isSendEnabled() const;
    QString addressText() const;
    bool isPortHintShown() const;
    bool isBusy() const;
    bool isTipsShown() const;
    // The connection picture's opacity: it blinks as players fetch files.
    qreal connectionOpacity() const;
    bool isPlayerListShown() const;
    // The connection picture shows or hides the player list.
    void togglePlayerList();

    // "立即传送": with no player listed it searches instead; a single player
    // is ticked. The button rests until six quiet ticks have passed.
    void sendNow();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPlayers(const QStringList &addresses);
    void BlinkConnectedIcon();
    void showAddress();
    void showLog();

    TransferServer &m_server;
    PlayerLink &m_link;
    QLabel *m_address;
    QLabel *m_portHint;
    QLabel *m_progress;
    QLabel *m_firewall;
    QListWidget *m_log;
    QListWidget *m_players;
    QPushButton *m_send;
    QPushButton *m_search;
    QToolButton *m_connection;
    QGraphicsOpacityEffect *m_connectionOpacity;
    QProgressBar *m_busy;
    // How players find the designer, over the player list until a player shows.
    QLabel *m_tips;
    QTimer m_waitForNext;
    int m_quietTicks = 0;
};

} // namespace studio
