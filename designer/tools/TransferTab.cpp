/*
 * Shows the transfer server's address, log and found players, and drives sending the open project
 * to the ticked players. The server's addressChanged, logChanged and clientConnected signals
 * refresh the address line, the log list and the blinking connection picture. The player link's
 * search signals switch the search button, the progress text and the busy bar, and its device list
 * rebuilds the player list. A send disables the send button and starts m_waitForNext. Each client
 * connection resets m_quietTicks, so the button comes back only after QuietTicks timer steps pass
 * with no new connection.
 */
#include "TransferTab.h"

#include "base/Messages.h"
#include "net/PlayerLink.h"
#include "server/TransferServer.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace studio {

using studio::ui;

namespace {
// Timer ticks (seconds) without a new client connection before the next transfer may go.
constexpr int QuietTicks = 6;
// Side in pixels of the square connection picture and of the button's icon size.
constexpr int IconSide = 48;

// The designer's screen linked to a panel.
QIcon connectionIcon() {
    // A transparent fill leaves only the drawn strokes visible on the button.
    QPixmap picture(IconSide, IconSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x30, 0x60, 0xA0), 3));
    painter.drawRoundedRect(QRectF(3, 6, 22, 16), 2, 2);
    painter.drawLine(QPointF(14, 22), QPointF(14, 28));
    painter.drawLine(QPointF(8, 28), QPointF(20, 28));
    painter.drawRoundedRect(QRectF(29, 20, 16, 24), 3, 3);
    painter.setPen(QPen(QColor(0x20, 0xA0, 0x40), 3, Qt::DotLine));
    painter.drawLine(QPointF(14, 34), QPointF(27, 34));
    return QIcon(picture);
}

} // namespace

TransferTab::TransferTab(TransferServer &server, PlayerLink &players,
                         std::chrono::milliseconds tick, QWidget *parent)
    : QWidget(parent), m_server(server), m_link(players), m_address(new QLabel),
      m_portHint(new QLabel(ui("80端口被占用，请在平板上手动输入上述地址"))),
      m_progress(new QLabel), m_firewall(new QLabel(ui("请确保防火墙已经允许本程序访问网络!!!"))),
      m_log(new QListWidget), m_players(new QListWidget), m_send(new QPushButton(ui("立即传送"))),
      m_search(new QPushButton(ui("搜索控制终端"))), m_connection(new QToolButton),
      m_connectionOpacity(new QGraphicsOpacityEffect(m_connection)), m_busy(new QProgressBar),
      m_tips(new QLabel(ui(studio::messages::DownloadTips))) {
    // Selectable by mouse so the address can be copied into a panel by hand.
    m_address->setStyleSheet(QStringLiteral("font-size: 20px;"));
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_portHint->setStyleSheet(QStringLiteral("color: #C00000;"));
    m_firewall->setStyleSheet(QStringLiteral("color: #C00000;"));
    m_connection->setIcon(connectionIcon());
    m_connection->setIconSize(QSize(IconSide, IconSide));
    m_connection->setAutoRaise(true);
    m_connection->setToolTip(ui(studio::messages::PlayerListToggle));
    m_connectionOpacity->setOpacity(1.0);
    // setGraphicsEffect gives the effect to the button, and BlinkConnectedIcon changes its
    // opacity.
    m_connection->setGraphicsEffect(m_connectionOpacity);
    connect(m_connection, &QToolButton::clicked, this, &TransferTab::togglePlayerList);
    // Indeterminate: it moves while a sweep or a transfer goes on.
    m_busy->setRange(0, 0);
    m_busy->setMaximumHeight(6);
    m_busy->setTextVisible(false);
    m_busy->hide();
    m_tips->setWordWrap(true);
    m_tips->setAlignment(Qt::AlignCenter);
    m_tips->setAutoFillBackground(true);
    m_tips->setStyleSheet(QStringLiteral("background: #FFFBE6; color: #505050; padding: 12px;"));
    // The filter lets a click on the tips close them; eventFilter takes the release.
    m_tips->installEventFilter(this);
    // The tips sit in a layout on the player list's viewport, so they cover the list's area rather
    // than taking a row of the tab's layout.
    auto *overPlayers = new QVBoxLayout(m_players->viewport());
    overPlayers->setContentsMargins(0, 0, 0, 0);
    overPlayers->addWidget(m_tips);

    auto *top = new QHBoxLayout;
    top->addWidget(m_address, 1);
    top->addWidget(m_connection);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_search);
    buttons->addWidget(m_send);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_portHint);
    layout->addWidget(m_log, 1);
    layout->addWidget(m_players, 1);
    layout->addWidget(m_progress);
    layout->addWidget(m_busy);
    layout->addLayout(buttons);
    layout->addWidget(m_firewall);

    connect(m_send, &QPushButton::clicked, this, &TransferTab::sendNow);
    // Enter sends: what the tool is opened for.
    m_send->setDefault(true);
    // The search button only asks the link; the button state follows from the searchStarted and
    // searchFinished signals.
    connect(m_search, &QPushButton::clicked, &m_link, [this] { m_link.SearchAllDevice(); });
    connect(&m_link, &PlayerLink::searchStarted, this, [this] {
        m_search->setEnabled(false);
        m_progress->setText(QStringLiteral("Searching devices..."));
        m_progress->show();
        m_busy->show();
    });
    connect(&m_link, &PlayerLink::searchProgress, m_progress, &QLabel::setText);
    connect(&m_link, &PlayerLink::devicesChanged, this, &TransferTab::showPlayers);
    connect(&m_link, &PlayerLink::searchFinished, this, [this] {
        m_progress->hide();
        m_busy->hide();
        m_search->setEnabled(true);
        // Tips also go once any search ends, even one that found nothing.
        m_tips->hide();
    });
    connect(&m_server, &TransferServer::addressChanged, this, &TransferTab::showAddress);
    connect(&m_server, &TransferServer::logChanged, this, &TransferTab::showLog);
    connect(&m_server, &TransferServer::clientConnected, this, &TransferTab::BlinkConnectedIcon);
    m_waitForNext.setInterval(tick);
    // Each step counts one quiet tick. With a 1 s tick, a send at 0 s re-enables the button at
    // about 6 s. A connection at 4 s resets the count, which pushes it to about 10 s.
    connect(&m_waitForNext, &QTimer::timeout, this, [this] {
        if (++m_quietTicks < QuietTicks)
            return;
        m_waitForNext.stop();
        m_quietTicks = 0;
        m_send->setEnabled(true);
        m_busy->hide();
    });
    showAddress();
    showPlayers(m_link.MyDeviceList());
}

// The port hint shows only when the server reports it; this runs once at construction and again on
// every addressChanged.
void TransferTab::showAddress() {
    m_address->setText(m_server.addressLabel());
    m_portHint->setVisible(m_server.isPortHintShown());
}

// The whole list is refilled from the server's current log each time, not appended.
void TransferTab::showLog() {
    m_log->clear();
    m_log->addItems(m_server.log());
}

void TransferTab::BlinkConnectedIcon() {
    // Flips between 1.0 and 0.5, so each client connection changes the picture's look.
    m_connectionOpacity->setOpacity(m_connectionOpacity->opacity() < 1.0 ? 1.0 : 0.5);
    // While players keep fetching, the next transfer waits.
    m_quietTicks = 0;
}

void TransferTab::togglePlayerList() {
    // isHidden is the list's own flag, so this toggles correctly even while the tab itself is not
    // shown.
    m_players->setVisible(m_players->isHidden());
}

bool TransferTab::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_tips && event->type() == QEvent::MouseButtonRelease) {
        m_tips->hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Returns early when the addresses equal the rows in order, leaving ticks and tips untouched.
// Otherwise the list is rebuilt by address. Example: rows [a, b] with b ticked, new [b, c] gives b
// ticked and c unticked. A first call with an empty list on an empty widget returns early, so the
// tips stay.
void TransferTab::showPlayers(const QStringList &addresses) {
    // The ticks stay with their players when the list is refreshed.
    QStringList ticked;
    for (int row = 0; row < m_players->count(); ++row) {
        if (m_players->item(row)->checkState() == Qt::Checked)
            ticked.append(m_players->item(row)->text());
    }
    QStringList listed;
    for (int row = 0; row < m_players->count(); ++row)
        listed.append(m_players->item(row)->text());
    if (listed == addresses)
        return;
    // Any change to the list, even to empty, hides the tips.
    m_tips->hide();
    m_players->clear();
    for (const QString &address : addresses) {
        auto *item = new QListWidgetItem(address, m_players);
        item->setCheckState(ticked.contains(address) ? Qt::Checked : Qt::Unchecked);
    }
}

void TransferTab::sendNow() {
    // With no players, clicking search runs the same search path as the button, and nothing is
    // sent.
    if (m_players->count() == 0) {
        m_search->click();
        return;
    }
    if (m_players->count() == 1)
        m_players->item(0)->setCheckState(Qt::Checked);
    // The button stays disabled until the quiet-tick timer re-enables it; m_quietTicks restarts
    // from zero for this send.
    m_send->setEnabled(false);
    m_quietTicks = 0;
    m_waitForNext.start();
    m_busy->show();
    // Once a send has gone, the firewall warning is not shown again by this tab.
    m_firewall->hide();
    QList<PlayerLink::Row> rows;
    for (int row = 0; row < m_players->count(); ++row) {
        const QListWidgetItem *item = m_players->item(row);
        // A row goes as chosen when it is ticked or merely selected. Every listed player is
        // passed, each with its flag.
        rows.append({item->text(), item->checkState() == Qt::Checked || item->isSelected()});
    }
    m_link.sendNow(rows);
}

void TransferTab::showEvent(QShowEvent *event) {
    // Focus on send after the base handling, so the keyboard starts on the send button each time
    // the tab shows.
    QWidget::showEvent(event);
    m_send->setFocus();
}

bool TransferTab::isSendEnabled() const {
    return m_send->isEnabled();
}

QString TransferTab::addressText() const {
    return m_address->text();
}

bool TransferTab::isPortHintShown() const {
    // The accessors read each widget's own hidden flag, so they report the intended state
    // regardless of whether the tab is on screen.
    return !m_portHint->isHidden();
}

bool TransferTab::isBusy() const {
    return !m_busy->isHidden();
}

bool TransferTab::isTipsShown() const {
    return !m_tips->isHidden();
}

qreal TransferTab::connectionOpacity() const {
    return m_connectionOpacity->opacity();
}

bool TransferTab::isPlayerListShown() const {
    return !m_players->isHidden();
}

} // namespace studio
