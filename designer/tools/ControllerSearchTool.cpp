/*
 * Ties the project panel's host search to a broadcast controller search from the local addresses.
 * Each answer becomes the panel's found host, and a search that fails to start is reported with
 * its error.
 */
#include "ControllerSearchTool.h"

#include "base/LocalAddresses.h"
#include "base/Messages.h"
#include "workspace/ProjectCommands.h"
#include "workspace/ProjectPanel.h"

namespace studio {

void findController(const ToolContext &context, ControllerFinder::AnswerTaker taker) {
    QString error;
    if (!context.controllerFinder.search(LocalAddresses::GetLocalIPList(), std::move(taker),
                                         &error))
        context.dialogs.showMessage(ui(messages::ControllerSearchFailed).arg(error));
}

ControllerSearchTool::ControllerSearchTool(const ToolContext &context) : Tool(context.window) {
    ProjectPanel &panel = context.projectPanel;
    // `context` is copied into the slot, while the panel is held by reference for the answers.
    connect(&panel, &ProjectPanel::hostSearchWanted, this, [context, &panel] {
        findController(context, [&panel](const QString &address) { panel.showFoundHost(address); });
    });
}

} // namespace studio
