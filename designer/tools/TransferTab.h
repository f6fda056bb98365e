#pragma once

#include <QTimer>
#include <QWidget>

class PlayerLink;
class QLabel;
class QListWidget;
class QPushButton;
class TransferServer;

// "App Transfer", tab 2 of the tools window: where the project is served,
// the server's log, the players found, and the commands that search for
// players and tell them to download.
class TransferTab : public QWidget {
    Q_OBJECT
public:
    TransferTab(TransferServer &server, PlayerLink &players, QWidget *parent = nullptr);

    QListWidget &playerList() { return *m_players; }
    bool isSendEnabled() const;
    QString addressText() const;
    bool isPortHintShown() const;

    // "立即传送": with no player listed it searches instead; a single player
    // is ticked. The button rests until six quiet seconds have passed.
    void sendNow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPlayers(const QStringList &addresses);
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
    QTimer m_waitForNext;
    int m_quietTicks = 0;
};
