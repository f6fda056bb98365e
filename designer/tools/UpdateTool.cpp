/*
 * Adds the online update tab and its help-menu command. The command fills the installed versions
 * from the config and a kernel text, asks the configured update server for the latest ones, and
 * shows the tab. The tab's check-again button routes back through checkAgain to the same server.
 */
#include "UpdateTool.h"

#include "UpdateTab.h"
#include "base/Messages.h"
#include "base/StudioConfig.h"
#include "tools/MoreObjectForm.h"

#include <QAction>
#include <QMenu>

namespace studio {

namespace msg = messages;

UpdateTool::UpdateTool(const ToolContext &context)
    : Tool(context.window), m_context(context), m_tab(new UpdateTab) {
    // As large as the action dialog.
    context.toolsDialog.addTab(m_tab, ui(msg::UpdateCaption), QSize(650, 500));
    // The enabled state is computed once here from the configured host; an empty server address
    // leaves the command off.
    m_command =
        context.menus.help->addAction(ui(msg::UpdateMenu), this, &UpdateTool::updateCommand);
    m_command->setEnabled(!updateServer(context.config.updateHost()).isEmpty());
    connect(m_tab, &UpdateTab::checkWanted, this, &UpdateTool::checkAgain);
}

bool UpdateTool::isCommandEnabled() const {
    return m_command->isEnabled();
}

void UpdateTool::updateCommand() {
    // The kernel's installed version is a fixed message text, and the description is left empty.
    m_tab->showInstalled({ui(msg::KernelVersion), m_context.config.styleVersion(),
                          m_context.config.templateVersion(), QString()});
    checkAgain();
    m_context.toolsDialog.showTab(m_tab);
    m_tab->updateCheck().cancel();
}

void UpdateTool::checkAgain() {
    m_tab->check(updateServer(m_context.config.updateHost()));
}

} // namespace studio
