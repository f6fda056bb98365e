#include "TransferTab.h"

#include "PlayerLink.h"
#include "TransferServer.h"
#include "workspace/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using studio::ui;

namespace {
// Seconds without a new client connection before the next transfer may go.
constexpr int QuietSeconds = 6;
} // namespace

TransferTab::TransferTab(TransferServer &server, PlayerLink &players, QWidget *parent)
    : QWidget(parent), m_server(server), m_link(players), m_address(new QLabel),
      m_portHint(new QLabel(ui("80端口被占用，请在平板上手动输入上述地址"))),
      m_progress(new QLabel), m_firewall(new QLabel(ui("请确保防火墙已经允许本程序访问网络!!!"))),
      m_log(new QListWidget), m_players(new QListWidget), m_send(new QPushButton(ui("立即传送"))),
      m_search(new QPushButton(ui("搜索控制终端"))) {
    m_address->setStyleSheet(QStringLiteral("font-size: 20px;"));
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_portHint->setStyleSheet(QStringLiteral("color: #C00000;"));
    m_firewall->setStyleSheet(QStringLiteral("color: #C00000;"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_search);
    buttons->addWidget(m_send);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_address);
    layout->addWidget(m_portHint);
    layout->addWidget(m_log, 1);
    layout->addWidget(m_players, 1);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    layout->addWidget(m_firewall);

    connect(m_send, &QPushButton::clicked, this, &TransferTab::sendNow);
    // Enter sends: what the tool is opened for.
    m_send->setDefault(true);
    connect(m_search, &QPushButton::clicked, this, [this] {
        if (m_link.SearchAllDevice()) {
            m_search->setEnabled(false);
            m_progress->setText(QStringLiteral("Searching devices..."));
            m_progress->show();
        }
    });
    connect(&m_link, &PlayerLink::searchProgress, m_progress, &QLabel::setText);
    connect(&m_link, &PlayerLink::devicesChanged, this, &TransferTab::showPlayers);
    connect(&m_link, &PlayerLink::searchFinished, this, [this] {
        m_progress->hide();
        m_search->setEnabled(true);
    });
    connect(&m_server, &TransferServer::addressChanged, this, &TransferTab::showAddress);
    connect(&m_server, &TransferServer::logChanged, this, &TransferTab::showLog);
    // While players keep fetching, the next transfer waits.
    connect(&m_server, &TransferServer::clientConnected, this, [this] { m_quietTicks = 0; });
    m_waitForNext.setInterval(1000);
    connect(&m_waitForNext, &QTimer::timeout, this, [this] {
        if (++m_quietTicks < QuietSeconds)
            return;
        m_waitForNext.stop();
        m_quietTicks = 0;
        m_send->setEnabled(true);
    });
    showAddress();
    showPlayers(m_link.MyDeviceList());
}

void TransferTab::showAddress() {
    m_address->setText(m_server.addressLabel());
    m_portHint->setVisible(m_server.isPortHintShown());
}

void TransferTab::showLog() {
    m_log->clear();
    m_log->addItems(m_server.log());
}

void TransferTab::showPlayers(const QStringList &addresses) {
    // The ticks stay with their players when the list is refreshed.
    QStringList ticked;
    for (int row = 0; row < m_players->count(); ++row) {
        if (m_players->item(row)->checkState() == Qt::Checked)
            ticked.append(m_players->item(row)->text());
    }
    m_players->clear();
    for (const QString &address : addresses) {
        auto *item = new QListWidgetItem(address, m_players);
        item->setCheckState(ticked.contains(address) ? Qt::Checked : Qt::Unchecked);
    }
}

void TransferTab::sendNow() {
    if (m_players->count() == 0) {
        m_search->click();
        return;
    }
    if (m_players->count() == 1)
        m_players->item(0)->setCheckState(Qt::Checked);
    m_send->setEnabled(false);
    m_quietTicks = 0;
    m_waitForNext.start();
    m_firewall->hide();
    QList<PlayerLink::Row> rows;
    for (int row = 0; row < m_players->count(); ++row) {
        const QListWidgetItem *item = m_players->item(row);
        rows.append({item->text(), item->checkState() == Qt::Checked || item->isSelected()});
    }
    m_link.sendNow(rows);
}

void TransferTab::showEvent(QShowEvent *event) {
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
    return !m_portHint->isHidden();
}
