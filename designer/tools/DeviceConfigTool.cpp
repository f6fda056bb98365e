/*
 * Builds the device configuration tab, registers it in the tools dialog and the Tools menu, and
 * runs it as one modal session per menu command. The link is opened before the tab is shown and
 * closed as soon as the modal dialog returns, and the tab is then cleared. The tab asks for two
 * things that this tool carries out: opening a device's web page, and saving the device list as a
 * CSV file.
 */
#include "DeviceConfigTool.h"

#include "DeviceConfigTab.h"
#include "base/LocalAddresses.h"
#include "base/Messages.h"
#include "net/DeviceConfigLink.h"
#include "net/DeviceSettings.h"
#include "tools/MoreObjectForm.h"
#include "workspace/ProjectCommands.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMenu>
#include <QSaveFile>
#include <QUrl>

namespace studio {

namespace msg = messages;

// m_devices and m_link are declared before m_tab, so both exist when the tab is built with
// references to them.
DeviceConfigTool::DeviceConfigTool(const ToolContext &context)
    : Tool(context.window), m_context(context), m_link(new DeviceConfigLink({}, this)),
      m_tab(new DeviceConfigTab(*m_link, m_devices)) {
    context.toolsDialog.addTab(m_tab, ui(msg::DeviceToolCaption), QSize(755, 500));
    context.menus.tools->addAction(ui(msg::DeviceToolMenu), this, &DeviceConfigTool::deviceCommand);
    // The address came from the network: only an address makes the link.
    connect(m_tab, &DeviceConfigTab::devicePageWanted, this, [](const QString &address) {
        if (IsValidIPv4(address))
            QDesktopServices::openUrl(QUrl(QStringLiteral("http://") + address));
    });
    connect(m_tab, &DeviceConfigTab::csvWanted, this, &DeviceConfigTool::saveCsv);
}

void DeviceConfigTool::deviceCommand() {
    QString error;
    // A failed open is reported with the answer port and the error text, but the tab is still
    // shown.
    if (!m_link->open(&error))
        m_context.dialogs.showMessage(ui(msg::ListenerFailed).arg(m_link->answerPort()).arg(error));
    // The local address list is read again on every opening.
    m_tab->prepare(LocalAddresses::GetLocalIPList());
    m_context.toolsDialog.showTab(m_tab);
    // Answers arriving after the tool closed are not received.
    m_link->close();
    // The tab is cleared after each session, so the next opening starts with an empty list.
    m_tab->clear();
}

void DeviceConfigTool::windowClosing() {
    m_link->close();
}

void DeviceConfigTool::saveCsv(const QString &csv) {
    const QString path =
        QFileDialog::getSaveFileName(m_tab, ui(msg::SaveDeviceList), QString(), ui(msg::CsvFilter));
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failure at
    // open, write or commit leaves any existing file as it was and reports the path with the error
    // text.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv.toUtf8()) < 0 || !file.commit())
        m_context.dialogs.showMessage(ui(msg::CsvSaveFailed).arg(path, file.errorString()));
}

} // namespace studio
