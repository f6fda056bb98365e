/*
 * The device network tab's widgets and flows. A search sends through DeviceConfigLink, and
 * handleAnswer feeds each answer to takeAnswer, which updates the row store DeviceList and the
 * widget rows, which must stay aligned. Choosing a row loads that device's reply into the editor.
 * Set now checks the typed settings and sends them to the row's port. Two timers end the busy
 * state after a few ticks, and every request and answer goes to a capped log.
 */
#include "DeviceConfigTab.h"

#include "base/LocalAddresses.h"
#include "base/Messages.h"
#include "net/DeviceConfigLink.h"
#include "net/DeviceSettings.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace studio {

namespace msg = messages;

namespace {

// Ticks of the timers after which the search and the set button rest no more.
constexpr int SearchTicks = 3;
// With the default one-second tick, a search rests about 3 s and a set about 4 s.
constexpr int SetTicks = 4;
// Fewer rows than this leave room for the hint "2.  选择要设置的设备.".
constexpr int RowsWithHint = 4;
// The log keeps at most this many lines; each peer text in it is cut to LoggedCharacters.
constexpr int LogLines = 2000;
constexpr int LoggedCharacters = 300;
constexpr int IconSide = 40;

// The tool's default device picture: a controller box with its port lights.
QIcon drawDevicePicture() {
    QPixmap picture(IconSide, IconSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x30, 0x60, 0xA0), 2));
    painter.setBrush(QColor(0xE8, 0xF0, 0xFA));
    painter.drawRoundedRect(QRectF(3, 10, 34, 20), 3, 3);
    painter.setBrush(QColor(0x20, 0xA0, 0x40));
    for (int light = 0; light < 4; ++light)
        painter.drawEllipse(QPointF(10 + light * 7, 20), 2, 2);
    return QIcon(picture);
}

// Drawn once: every row shows the same picture.
const QIcon &devicePicture() {
    // A function-local static is built on first use, after the application exists.
    static const QIcon picture = drawDevicePicture();
    return picture;
}

// Record answers are handled as rows, and unknown statuses show nothing; both give null, so the
// result label keeps its text.
const char *answerText(DeviceAnswer answer) {
    switch (answer) {
    case DeviceAnswer::Received:
        return msg::DeviceReceived;
    case DeviceAnswer::Done:
        return msg::DeviceDone;
    case DeviceAnswer::Refused:
        return msg::DeviceRefused;
    case DeviceAnswer::Busy:
        return msg::DeviceBusy;
    case DeviceAnswer::Booting:
        return msg::DeviceBooting;
    case DeviceAnswer::Record:
    case DeviceAnswer::UnknownStatus:
        break;
    }
    return nullptr;
}

QLabel *warningLabel(const char *text) {
    auto *label = new QLabel(ui(text));
    label->setStyleSheet(QStringLiteral("color: #C00000;"));
    return label;
}

// A peer's text in the log: one line, cut short.
QString loggable(const QString &text) {
    // Characters below 0x20, newlines included, become dots to keep the entry on one line. For a
    // 450-character answer, the first 300 are kept and LogCut adds the full length, 450.
    QString line = text.left(LoggedCharacters);
    for (QChar &c : line) {
        if (c.unicode() < 0x20)
            c = u'.';
    }
    if (text.size() > LoggedCharacters)
        line += ui(msg::LogCut).arg(text.size());
    return line;
}

} // namespace

DeviceConfigTab::DeviceConfigTab(DeviceConfigLink &link, DeviceList &devices,
                                 std::chrono::milliseconds tick, QWidget *parent)
    : QWidget(parent), m_link(link), m_list(devices), m_local(new QComboBox),
      m_refresh(new QPushButton(ui(msg::RefreshNetwork))),
      m_search(new QPushButton(ui(msg::SearchDevices))), m_busy(new QProgressBar),
      m_notFound(warningLabel(msg::NoDeviceFound)), m_devices(new QListWidget),
      m_chooseHint(new QLabel(ui(msg::ChooseDevice))), m_dhcp(new QRadioButton(ui(msg::DhcpMode))),
      m_fixed(new QRadioButton(ui(msg::FixedMode))), m_modes(new QButtonGroup(this)),
      m_address(new QLineEdit), m_netmask(new QLineEdit), m_gateway(new QLineEdit),
      m_dns1(new QLineEdit), m_dns2(new QLineEdit), m_addressHint(warningLabel(msg::AddressHint)),
      m_addressError(warningLabel(msg::InvalidAddress)), m_rawReply(new QLabel), m_mac(new QLabel),
      m_result(new QLabel), m_set(new QPushButton(ui(msg::SetNow))), m_log(new QListWidget),
      m_copyLog(new QPushButton(ui(msg::CopyLog))),
      m_saveCsv(new QPushButton(ui(msg::SaveDeviceList))) {
    // A range of 0 to 0 makes the bar an endless busy indicator.
    m_busy->setRange(0, 0);
    m_busy->setMaximumHeight(6);
    m_busy->setTextVisible(false);
    m_busy->hide();
    m_notFound->setWordWrap(true);
    m_notFound->hide();
    m_devices->setIconSize(QSize(IconSide, IconSide));
    m_devices->setContextMenuPolicy(Qt::CustomContextMenu);
    // What a controller sent is shown as the text it is, never as markup.
    for (QLabel *label : {m_rawReply, m_mac, m_result})
        label->setTextFormat(Qt::PlainText);
    m_rawReply->setWordWrap(true);
    m_rawReply->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_mac->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *local = new QHBoxLayout;
    local->addWidget(m_refresh);
    local->addWidget(m_local, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(local);
    left->addWidget(m_search);
    left->addWidget(m_busy);
    left->addWidget(m_notFound);
    left->addWidget(m_devices, 1);
    left->addWidget(m_chooseHint);
    auto *right = new QVBoxLayout;
    right->addWidget(buildEditor());
    right->addWidget(m_result);
    right->addWidget(m_set);
    right->addWidget(warningLabel(msg::FirewallWarning));
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buildLog());
    // The keyboard goes the way of the work: search, choose, type, set, copy the log.
    QWidget *chain[] = {m_search, m_devices, m_dhcp, m_fixed,   m_address, m_netmask, m_gateway,
                        m_dns1,   m_dns2,    m_set,  m_copyLog, m_saveCsv, m_local,   m_refresh};
    // Each widget is linked to the next, so Tab walks the chain from search through to refresh.
    for (size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    connect(m_refresh, &QPushButton::clicked, this, [this] {
        // The chosen address survives the refill. If it is no longer listed, findData gives -1,
        // and chooseLocalAddress falls back to row 0, the any-address entry.
        const QString chosen = chosenLocal();
        fillLocalAddresses(LocalAddresses::GetLocalIPList());
        chooseLocalAddress(chosen);
    });
    connect(m_search, &QPushButton::clicked, this, &DeviceConfigTab::search);
    connect(m_set, &QPushButton::clicked, this, &DeviceConfigTab::setNow);
    connect(m_devices, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { chooseRow(m_devices->row(item)); });
    connect(m_devices, &QListWidget::itemDoubleClicked, this,
            [this] { emit devicePageWanted(selectedAddress()); });
    connect(m_devices, &QListWidget::customContextMenuRequested, this,
            &DeviceConfigTab::deviceMenu);
    connect(&m_link, &DeviceConfigLink::answerReceived, this, &DeviceConfigTab::handleAnswer);
    // Every request is logged against the broadcast address. An empty source means the any-address
    // choice, and a non-empty `error` selects the failure line.
    connect(&m_link, &DeviceConfigLink::requestSent, this,
            [this](const QString &from, quint16 port, const QString &text, const QString &error) {
                const QString local = from.isEmpty() ? ui(msg::LogAnyAddress) : from;
                if (error.isEmpty())
                    log(ui(msg::LogSent)
                            .arg(QStringLiteral("255.255.255.255"))
                            .arg(port)
                            .arg(local, loggable(text)));
                else
                    log(ui(msg::LogSendFailed)
                            .arg(QStringLiteral("255.255.255.255"))
                            .arg(port)
                            .arg(local, error, loggable(text)));
            });
    m_searchTimer.setInterval(tick);
    m_setTimer.setInterval(tick);
    connect(&m_searchTimer, &QTimer::timeout, this, &DeviceConfigTab::searchTick);
    connect(&m_setTimer, &QTimer::timeout, this, &DeviceConfigTab::setTick);
}

QWidget *DeviceConfigTab::buildEditor() {
    auto *editor = new QWidget;
    m_modes->addButton(m_dhcp);
    m_modes->addButton(m_fixed);
    // buttonClicked fires only on user clicks; setDhcpMode calls showMode itself.
    connect(m_modes, &QButtonGroup::buttonClicked, this, &DeviceConfigTab::showMode);
    auto *modes = new QHBoxLayout;
    modes->addWidget(m_dhcp);
    modes->addWidget(m_fixed);
    auto *form = new QFormLayout(editor);
    form->addRow(modes);
    form->addRow(ui(msg::AddressBox), m_address);
    form->addRow(ui(msg::NetmaskBox), m_netmask);
    form->addRow(ui(msg::GatewayBox), m_gateway);
    form->addRow(ui(msg::Dns1Box), m_dns1);
    form->addRow(ui(msg::Dns2Box), m_dns2);
    form->addRow(m_addressHint);
    form->addRow(m_addressError);
    form->addRow(m_mac);
    form->addRow(m_rawReply);
    m_addressError->hide();
    return editor;
}

QWidget *DeviceConfigTab::buildLog() {
    auto *pane = new QWidget;
    // Rows of one height are laid out only when shown: a flood of answers
    // costs a row each, not a layout of the whole log.
    m_log->setUniformItemSizes(true);
    m_log->setMaximumHeight(110);
    connect(m_copyLog, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(logText()); });
    connect(m_saveCsv, &QPushButton::clicked, this, [this] { emit csvWanted(m_list.csv()); });
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_copyLog);
    buttons->addWidget(m_saveCsv);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_log, 1);
    layout->addLayout(buttons);
    return pane;
}

void DeviceConfigTab::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    m_search->setFocus();
}

// DHCP mode disables the address boxes until the user picks fixed.
void DeviceConfigTab::prepare(const QStringList &addresses) {
    fillLocalAddresses(addresses);
    setDhcpMode(true);
}

void DeviceConfigTab::fillLocalAddresses(const QStringList &addresses) {
    m_local->clear();
    // The first entry carries an empty string, so chosenLocal returns empty for it, and
    // listedAddresses skips it.
    m_local->addItem(ui(msg::LocalAddressAny), QString());
    for (const QString &address : addresses)
        m_local->addItem(address, address);
}

// Both the widget rows and the store are emptied, keeping their row indexes aligned.
void DeviceConfigTab::clear() {
    m_searchTimer.stop();
    m_setTimer.stop();
    m_searchTicks = 0;
    m_setTicks = 0;
    m_search->setEnabled(true);
    m_set->setEnabled(true);
    m_busy->hide();
    m_devices->clear();
    m_list.clearRows();
}

void DeviceConfigTab::search() {
    m_search->setText(ui(msg::SearchDevicesShort));
    m_busy->show();
    m_result->clear();
    m_notFound->hide();
    m_addressError->hide();
    m_set->setEnabled(true);
    // Each search starts from the default port; choosing a row replaces it with that device's
    // port.
    m_targetPort = 8800;
    m_search->setEnabled(false);
    m_searchTicks = 0;
    // The button stays disabled until searchTick has counted SearchTicks ticks, whatever the
    // answers do.
    m_searchTimer.start();
    m_link.search(chosenLocal(), listedAddresses());
}

void DeviceConfigTab::searchTick() {
    if (++m_searchTicks < SearchTicks)
        return;
    m_searchTimer.stop();
    m_search->setEnabled(true);
    m_busy->hide();
    m_searchTicks = 0;
    // The not-found warning shows only when the rest ends with no rows.
    if (m_devices->count() == 0)
        m_notFound->show();
}

void DeviceConfigTab::handleAnswer(const QString &text, const QString &sender) {
    // What the answer made of the result label goes into the log beside it.
    const QString before = m_result->text();
    takeAnswer(text);
    QString line = ui(msg::LogReceived).arg(sender, loggable(text));
    if (m_result->text() != before)
        line += ui(msg::LogShown).arg(m_result->text());
    log(line);
}

void DeviceConfigTab::takeAnswer(const QString &text) {
    const DeviceAnswer answer = answerOf(text);
    if (answer != DeviceAnswer::Record) {
        if (const char *shown = answerText(answer))
            m_result->setText(ui(shown));
        return;
    }
    // `SearchVarnex_ADD`.
    const DeviceList::Result added = m_list.add(text);
    switch (added.outcome) {
    case DeviceList::Outcome::Ignored:
    case DeviceList::Outcome::TooLong:
        return;
    case DeviceList::Outcome::Full:
        m_result->setText(ui(msg::DeviceListFull).arg(DeviceList::MaxRows));
        return;
    case DeviceList::Outcome::Added:
        new QListWidgetItem(devicePicture(), QString(), m_devices);
        break;
    case DeviceList::Outcome::Updated:
        break;
    }
    // The order matters: the row is filled first, then a first device is chosen if none is, and
    // the count message comes last, overwriting the MAC text SearchVarnex_Show put in the result
    // label.
    ListBoxAdddevItem(added.row);
    SelDevListItem();
    showDeviceCount();
}

void DeviceConfigTab::ListBoxAdddevItem(int row) {
    const DevIP_rec &record = m_list.at(row);
    QListWidgetItem *item = m_devices->item(row);
    item->setData(Qt::UserRole, record.MAC);
    // Three lines per row; the MAC in UserRole is the key used to fetch the device's reply later.
    item->setText(rowCaption(record) + u'\n' + rowAddresses(record) + u'\n' + rowMode(record));
}

void DeviceConfigTab::SelDevListItem() {
    // Only the first answer picks a row; later ones keep the user's choice.
    if (m_devices->count() == 0 || m_devices->currentRow() >= 0)
        return;
    m_devices->setCurrentRow(0);
    m_set->setEnabled(true);
    SearchVarnex_Show(m_devices->item(0)->data(Qt::UserRole).toString());
}

void DeviceConfigTab::showDeviceCount() {
    m_result->setText(ui(msg::DevicesFound).arg(m_devices->count()));
    m_search->setText(ui(msg::SearchDevicesCount).arg(m_devices->count()));
}

void DeviceConfigTab::chooseRow(int row) {
    if (row < 0 || row >= m_devices->count())
        return;
    m_devices->setCurrentRow(row);
    SearchVarnex_Show(m_devices->item(row)->data(Qt::UserRole).toString());
    // The hint shows only while fewer than RowsWithHint rows leave room, so with 3 rows it shows
    // and with 4 it hides.
    m_chooseHint->setVisible(m_devices->count() < RowsWithHint);
}

void DeviceConfigTab::SearchVarnex_Show(const QString &mac) {
    const QString reply = m_list.reply(mac);
    const DevIP_rec record = ParseDeviceReply(reply);
    setDhcpMode(record.isDhcp());
    // A DHCP device shows the address it has now, and a fixed one shows its configured address.
    m_address->setText(record.isDhcp() ? record.CurrentIP : record.ipaddr);
    m_netmask->setText(record.netmask);
    m_gateway->setText(record.gateway);
    const DnsServers dns = splitDns(record.DNS);
    m_dns1->setText(dns.first);
    m_dns2->setText(dns.second);
    m_rawReply->setText(reply);
    // The tooltip is escaped and wrapped in a paragraph, so the reply is shown as text inside
    // rich-text markup.
    m_rawReply->setToolTip(QStringLiteral("<p>") + reply.toHtmlEscaped() + QStringLiteral("</p>"));
    m_mac->setText(mac);
    m_set->setEnabled(true);
    m_result->setText(ui(msg::DeviceMacLabel).arg(shownMac(mac)));
    m_targetPort = SelDevTargetPORT(record);
}

void DeviceConfigTab::setNow() {
    m_addressError->hide();
    DeviceSettings settings;
    // Settings are read, and possibly rewritten in the boxes, before the row check, and nothing is
    // sent without a chosen row.
    if (!readSettings(settings) || m_devices->currentRow() < 0)
        return;
    m_setTicks = 0;
    m_setTimer.start();
    // The set button stays disabled for SetTicks ticks, whatever the device answers.
    m_set->setEnabled(false);
    m_busy->show();
    m_result->setText(ui(msg::WaitingForDevice));
    m_link.sendSettings(chosenLocal(), listedAddresses(), m_targetPort, setRequest(settings));
}

bool DeviceConfigTab::readSettings(DeviceSettings &settings) {
    settings.mac = m_mac->text();
    settings.dhcp = isDhcpMode();
    settings.address = m_address->text();
    settings.netmask = m_netmask->text();
    settings.gateway = m_gateway->text();
    settings.dns1 = m_dns1->text();
    settings.dns2 = m_dns2->text();
    // DHCP settings are never checked.
    if (settings.dhcp)
        return true;
    const SettingsField failing = checkFixedAddress(settings);
    // The boxes take back whatever the check changed, such as removed blanks or a filled-in mask.
    m_address->setText(settings.address);
    m_netmask->setText(settings.netmask);
    m_gateway->setText(settings.gateway);
    QLineEdit *box = failing == SettingsField::Address   ? m_address
                     : failing == SettingsField::Netmask ? m_netmask
                     : failing == SettingsField::Gateway ? m_gateway
                                                         : nullptr;
    // Any other SettingsField value counts as accepted.
    if (!box)
        return true;
    m_addressError->show();
    box->setFocus();
    return false;
}

void DeviceConfigTab::setTick() {
    if (++m_setTicks < SetTicks)
        return;
    m_setTimer.stop();
    m_set->setEnabled(true);
    m_busy->hide();
}

void DeviceConfigTab::setDhcpMode(bool dhcp) {
    (dhcp ? m_dhcp : m_fixed)->setChecked(true);
    showMode();
}

void DeviceConfigTab::showMode() {
    const bool fixed = m_fixed->isChecked();
    for (QLineEdit *box : boxes())
        box->setEnabled(fixed);
    m_addressHint->setVisible(fixed);
}

void DeviceConfigTab::chooseLocalAddress(const QString &address) {
    m_local->setCurrentIndex(qMax(0, m_local->findData(address)));
}

QString DeviceConfigTab::chosenLocal() const {
    return m_local->currentData().toString();
}

QStringList DeviceConfigTab::listedAddresses() const {
    QStringList addresses;
    // Row 0 is the any-address entry and is left out.
    for (int i = 1; i < m_local->count(); ++i)
        addresses.append(m_local->itemData(i).toString());
    return addresses;
}

QString DeviceConfigTab::selectedAddress() const {
    const int row = m_devices->currentRow();
    // The row is checked against the store as well as the widget, giving an empty address when
    // either lacks it.
    return row >= 0 && row < m_list.count() ? m_list.at(row).CurrentIP : QString();
}

void DeviceConfigTab::deviceMenu(const QPoint &at) {
    // A right-click outside any row opens no menu.
    if (!m_devices->itemAt(at))
        return;
    // The row is chosen first so both actions act on the clicked device.
    chooseRow(m_devices->row(m_devices->itemAt(at)));
    QMenu menu(this);
    menu.addAction(ui(msg::OpenDevicePage), this,
                   [this] { emit devicePageWanted(selectedAddress()); });
    menu.addAction(ui(msg::CopyDeviceAddress), this,
                   [this] { QGuiApplication::clipboard()->setText(selectedAddress()); });
    menu.exec(m_devices->viewport()->mapToGlobal(at));
}

void DeviceConfigTab::log(const QString &line) {
    // At LogLines entries the oldest is removed before adding, so the count stays at 2000.
    if (m_log->count() >= LogLines)
        delete m_log->takeItem(0);
    m_log->addItem(line);
    m_log->scrollToBottom();
}

QString DeviceConfigTab::resultText() const {
    return m_result->text();
}

QString DeviceConfigTab::searchButtonText() const {
    return m_search->text();
}

bool DeviceConfigTab::isSearchEnabled() const {
    return m_search->isEnabled();
}

bool DeviceConfigTab::isSetEnabled() const {
    return m_set->isEnabled();
}

bool DeviceConfigTab::isNotFoundShown() const {
    return !m_notFound->isHidden();
}

bool DeviceConfigTab::isAddressErrorShown() const {
    return !m_addressError->isHidden();
}

bool DeviceConfigTab::isDhcpMode() const {
    return m_dhcp->isChecked();
}

// Null when focus is outside the five editor boxes.
QWidget *DeviceConfigTab::focusedBox() const {
    for (QLineEdit *box : boxes()) {
        if (box->hasFocus())
            return box;
    }
    return nullptr;
}

QString DeviceConfigTab::logText() const {
    QStringList lines;
    for (int row = 0; row < m_log->count(); ++row)
        lines.append(m_log->item(row)->text());
    return lines.join(u'\n');
}

QList<QLineEdit *> DeviceConfigTab::boxes() const {
    return {m_address, m_netmask, m_gateway, m_dns1, m_dns2};
}

} // namespace studio
