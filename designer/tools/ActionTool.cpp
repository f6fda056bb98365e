/*
 * Adds the object-menu item that sets the selected object's action. assignAction classifies the
 * object and reads its stored actions from the page document. It turns them into a Form with
 * actions::open, runs the tab as a dialog, and on OK writes actions::accept's result as one undo
 * step. Meanwhile the tab's requests for the controller's command list are served from m_commands,
 * or by a CommandListDownload to the project's target host whose finished signal lands in
 * takeCommands. The serial panel's test sends a task to that host on the controller port.
 */
#include "ActionTool.h"

#include "ActionTab.h"
#include "MoreObjectForm.h"
#include "base/Messages.h"
#include "base/StudioPaths.h"
#include "net/TaskSender.h"
#include "page/ElementReader.h"
#include "page/PageNames.h"
#include "project/ActionRules.h"
#include "project/ProjectFiles.h"
#include "workspace/PageEditor.h"
#include "workspace/ProjectCommands.h"
#include "workspace/SurfaceItems.h"
#include "workspace/WorkAreaEditor.h"

#include <QAction>

namespace attr = page::names::attr;

namespace studio {

namespace {

// The size the tab is given when added to the tools dialog.
constexpr QSize FirstSize(800, 500);

// What kind of action holder the object is; none for texts and the
// backgrounds buttons sit on.
std::optional<actions::Holder> holderOf(const QGraphicsObject *object) {
    if (const auto *image = dynamic_cast<const TmyImage *>(object))
        return image->isButton ? std::optional(actions::Holder::Image) : std::nullopt;
    if (dynamic_cast<const TmyLabel *>(object))
        return std::nullopt;
    if (dynamic_cast<const TrichRect *>(object))
        return actions::Holder::RichRect;
    if (dynamic_cast<const TrichSwitch *>(object))
        return actions::Holder::RichSwitch;
    return actions::Holder::Other;
}

} // namespace

ActionTool::ActionTool(const ToolContext &context)
    : Tool(context.window), m_context(context),
      m_tab(new ActionTab(readListFile(context.paths.buttonStyles()),
                          readListFile(context.paths.userFunctions()))) {
    TMoreObjectForm &dialog = context.toolsDialog;
    dialog.addTab(m_tab, QStringLiteral("Action List"), FirstSize);
    // What cannot be stored is said while the dialog still holds it.
    connect(m_tab, &ActionTab::okClicked, &dialog, [this, &dialog] {
        // An unstorable form leaves the dialog open, with the message shown over it.
        if (storable(m_tab->form()))
            dialog.accept();
    });
    connect(m_tab, &ActionTab::cancelClicked, &dialog, &QDialog::reject);
    connect(m_tab, &ActionTab::commandsWanted, this, &ActionTool::listCommands);
    connect(m_tab, &ActionTab::commandChosen, this,
            [this](int row) { m_tab->putCommand(m_commands.linkOfRow(row)); });
    connect(&m_download, &CommandListDownload::finished, this, &ActionTool::takeCommands);
    connect(m_tab, &ActionTab::controllerTestWanted, this, [this](const QString &task) {
        // The host is read from the loaded project at each click, not when the tool was built.
        m_context.controller.send(m_context.editor.loaded().TargetHost, m_context.ports.controller,
                                  task);
    });
    auto *action = new QAction(ui("指定动作..."), context.menus.objects);
    connect(action, &QAction::triggered, this, &ActionTool::assignAction);
    context.menus.objects->addAction(action);
}

bool ActionTool::storable(const actions::Form &form) const {
    // The only form refused is one actions::holdsNul reports.
    if (!actions::holdsNul(form))
        return true;
    m_context.dialogs.showMessage(ui(messages::ActionHoldsNul));
    return false;
}

bool ActionTool::assignAction() {
    const QGraphicsObject *object = m_context.workArea.selected();
    const int xmlId = object ? itemTag(object) : -1;
    // Nothing selected, or an object without a positive element tag, returns quietly with no
    // message.
    if (!object || xmlId < 1)
        return false;
    const std::optional<actions::Holder> holder = holderOf(object);
    if (!holder) {
        m_context.dialogs.showMessage(ui(messages::NotAButton));
        return false;
    }
    const page::ElementReader element(m_context.editor.document(), xmlId);
    const page::ObjectActions stored = page::ObjectActions::read(element);
    const actions::Form form =
        actions::open(*holder, element.integer(attr::type, -1), stored, stored.Task);
    m_tab->show(form, projects::pageFiles(m_context.editor.ProjectRootPath()));
    // Only a result of 1 counts as OK; any other result writes nothing.
    if (m_context.dialogs.runTool(m_tab) != 1)
        return false;
    // The dialog size is remembered only on OK.
    m_context.toolsDialog.keepSize(m_tab);
    if (!storable(m_tab->form()))
        return false;
    const actions::Accepted accepted = actions::accept(m_tab->form(), stored.Task, stored);
    // One undo step on this single element, with the page's objects rebuilt afterwards. Other
    // holders get just the Task attribute from actionBox; the rest get the full action set.
    m_context.editor.edits().changeElements(
        ui(messages::steps::Action), {xmlId},
        [&](page::PageDocument &doc) {
            if (*holder == actions::Holder::Other)
                doc.setValue(xmlId, attr::Task, accepted.actionBox);
            else
                accepted.actions.write(doc, xmlId);
        },
        PageEdits::Objects::Rebuild);
    return true;
}

void ActionTool::listCommands(bool fresh) {
    // A request while a download runs is dropped, not queued.
    if (m_download.isRunning())
        return;
    if (!fresh && !m_commands.isEmpty()) {
        // The kept list is shown with the row matching the press box's task preselected.
        m_tab->showCommands(m_commands, m_commands.rowOfLink(m_tab->currentTask()));
        return;
    }
    // The host is kept so a failure message can name the one asked.
    m_host = m_context.editor.loaded().TargetHost;
    m_tab->showCommandError(QString());
    m_tab->setCommandsLoading(true);
    m_download.start(m_host);
}

void ActionTool::takeCommands(const QByteArray &body, const QString &error) {
    m_tab->setCommandsLoading(false);
    // An answer this short is no list: the controller is not there.
    constexpr qsizetype ShortestList = 10;
    QString why = error;
    if (body.size() <= ShortestList)
        why = ui(messages::ControllerUnreachable).arg(m_host);
    else
        m_commands.read(body, &why);
    // With no list at all, the reason goes into the tab. An empty reason just hides the error
    // text.
    if (m_commands.isEmpty()) {
        m_tab->showCommandError(why);
        return;
    }
    m_tab->showCommands(m_commands, m_commands.rowOfLink(m_tab->currentTask()));
    // A list arrived, but with a problem: it is shown, and the problem is also told in a message
    // box.
    if (!why.isEmpty())
        m_context.dialogs.showMessage(ui(messages::ControllerListFailed) + why);
}

} // namespace studio
