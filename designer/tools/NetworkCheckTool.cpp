/*
 * Puts a results list and a start button into a tools-dialog tab, opened from the Help menu.
 * Starting clears the list and disables the button. It then gives NetworkCheck two services and
 * runs the check. Rows arrive through rowAdded, and finished enables the button again. Leaving the
 * dialog or closing the window stops a running check.
 */
#include "NetworkCheckTool.h"

#include "base/LocalAddresses.h"
#include "base/Messages.h"
#include "net/NetworkCheck.h"
#include "tools/MoreObjectForm.h"
#include "workspace/PageEditor.h"
#include "workspace/ProjectCommands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio {

namespace msg = messages;

namespace {
// Rows of one check are few; answers are bounded by the check itself.
constexpr int MaxRows = 2000;
// Where the project's controller takes the panels' connections.
constexpr quint16 ControllerPort = 8800;
} // namespace

NetworkCheckTool::NetworkCheckTool(const ToolContext &context)
    : Tool(context.window), m_context(context),
      m_check(new NetworkCheck({}, {}, NetworkCheck::AnswerWait, this)), m_tab(new QWidget),
      m_results(new QListWidget), m_start(new QPushButton(ui(msg::CheckNetwork))) {
    auto *layout = new QVBoxLayout(m_tab);
    layout->addWidget(m_results, 1);
    layout->addWidget(m_start);
    context.toolsDialog.addTab(m_tab, ui(msg::NetworkCheckCaption), QSize(600, 500));
    context.menus.help->addAction(ui(msg::NetworkCheckCaption), this,
                                  &NetworkCheckTool::networkCommand);
    connect(m_start, &QPushButton::clicked, this, &NetworkCheckTool::checkNetwork);
    // The rows go into a support call as they stand.
    auto *copy = new QAction(m_results);
    copy->setShortcut(QKeySequence::Copy);
    // WidgetShortcut limits Ctrl+C to when the list has focus.
    copy->setShortcutContext(Qt::WidgetShortcut);
    m_results->addAction(copy);
    connect(copy, &QAction::triggered, this, [this] {
        QStringList rows;
        for (int row = 0; row < m_results->count(); ++row)
            rows.append(m_results->item(row)->text());
        // Copies every row in list order, not only the selected ones.
        QGuiApplication::clipboard()->setText(rows.join(u'\n'));
    });
    connect(m_check, &NetworkCheck::rowAdded, this, [this](const QString &row) {
        // Rows past MaxRows are dropped without notice.
        if (m_results->count() < MaxRows)
            m_results->addItem(row);
    });
    connect(m_check, &NetworkCheck::finished, this, [this] { m_start->setEnabled(true); });
}

void NetworkCheckTool::networkCommand() {
    m_start->setFocus();
    // showTab blocks until the dialog closes. Stopping and enabling afterwards means a check cut
    // short leaves the button usable next time.
    m_context.toolsDialog.showTab(m_tab);
    m_check->stop();
    m_start->setEnabled(true);
}

void NetworkCheckTool::checkNetwork() {
    m_results->clear();
    m_start->setEnabled(false);
    // The transfer service is checked at the first local address. With no local address the host
    // is empty.
    const QStringList addresses = LocalAddresses::GetLocalIPList();
    const TransferPorts &transfer = m_context.ports.transfer;
    m_check->setServices(
        {{ui(msg::ControllerService), m_context.editor.loaded().TargetHost, {ControllerPort}},
         {ui(msg::TransferService), addresses.value(0), {transfer.preferred, transfer.fallback}}});
    QString error;
    // A check that cannot start reports its error text in a message box.
    if (!m_check->check(addresses, &error))
        m_context.dialogs.showMessage(error);
}

bool NetworkCheckTool::isCheckEnabled() const {
    return m_start->isEnabled();
}

void NetworkCheckTool::windowClosing() {
    m_check->stop();
}

} // namespace studio
