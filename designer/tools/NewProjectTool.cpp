/*
 * Registers NewProjectTab in the tools dialog and installs the askNewProject callback. The
 * callback prepares the tab with a location and name, runs it modally, and returns the choice only
 * when the result is 1. The tab's OK and Cancel accept or reject the dialog. A controller search
 * from the tab goes through findController, and the address found fills the host field.
 */
#include "NewProjectTool.h"

#include "ControllerSearchTool.h"
#include "MoreObjectForm.h"
#include "NewProjectTab.h"
#include "base/Messages.h"
#include "workspace/ProjectCommands.h"

#include <QMenu>

namespace studio {

NewProjectTool::NewProjectTool(const ToolContext &context)
    : Tool(context.window), m_tab(new NewProjectTab(context.paths)) {
    TMoreObjectForm &dialog = context.toolsDialog;
    dialog.addTab(m_tab, QStringLiteral("New Project"));
    // accept and reject end the modal run that askNewProject starts.
    connect(m_tab, &NewProjectTab::okClicked, &dialog, &QDialog::accept);
    connect(m_tab, &NewProjectTab::cancelClicked, &dialog, &QDialog::reject);
    UserDialogs &dialogs = context.dialogs;
    dialogs.askNewProject =
        [this, &dialogs](const QString &location,
                         const QString &name) -> std::optional<projects::NewProjectChoice> {
        m_tab->prepare(location, name);
        // Any result but 1 means the user did not confirm, so no project choice is returned.
        if (dialogs.runTool(m_tab) != 1)
            return std::nullopt;
        return m_tab->choice();
    };
    // The context is copied into the lambda for each later search.
    connect(m_tab, &NewProjectTab::hostSearchWanted, this, [this, context] {
        findController(context,
                       [tab = m_tab](const QString &address) { tab->showFoundHost(address); });
    });
    context.menus.create->addAction(ui("项目"), &context.projects, &ProjectCommands::newProject);
}

} // namespace studio
