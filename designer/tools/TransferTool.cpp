#include "TransferTool.h"

#include "TransferTab.h"
#include "base/Messages.h"
#include "net/DesignerListener.h"
#include "net/PlayerLink.h"
#include "project/ProjectCheck.h"
#include "tools/MoreObjectForm.h"
#include "workspace/InfoBox.h"
#include "workspace/PageEditor.h"
#include "workspace/ProjectCommands.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace studio {

namespace msg = messages;

namespace {
// Problems of a project listed before it is sent; the rest are counted.
constexpr int ListedProblems = 15;
} // namespace

TransferTool::TransferTool(const ToolContext &context)
    : Tool(context.window), m_context(context),
      m_server(new TransferServer(context.ports.transfer, this)),
      m_players(new PlayerLink(
          [this] { return m_server->portForPlayers(m_context.editor.ProjectRootPath()); },
          context.ports.localPlayer, this)),
      m_listener(new DesignerListener(context.ports.designer, this)),
      m_tab(new TransferTab(*m_server, *m_players)) {
    context.toolsDialog.addTab(m_tab, QStringLiteral("App Transfer"), QSize(650, 500));
    QAction *transfer =
        context.menus.tools->addAction(ui("程序传送"), this, &TransferTool::transferCommand);
    transfer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(m_listener, &DesignerListener::datagramReceived, m_players, &PlayerLink::announcement);
    // Closing a project stops serving it.
    connect(&context.editor, &PageEditor::pageClosed, m_server, &TransferServer::stop);
    connect(m_server, &TransferServer::statusText, this, context.showStatus);
    connect(&context.projects, &ProjectCommands::projectOpened, this, &TransferTool::startServing);
    // A new page is in the download index from then on.
    connect(&context.projects, &ProjectCommands::pageFilesChanged, m_server,
            &TransferServer::UpdateFiles);
}

void TransferTool::transferCommand() {
    const QString root = m_context.editor.ProjectRootPath();
    // A project without its entry page would show nothing on the panels; it goes anyway.
    if (!QFileInfo::exists(root + QStringLiteral("index.ui")))
        m_context.dialogs.showMessage(ui(msg::NoEntryPage));
    m_context.projects.checkInstallPlace();
    if (root.isEmpty() || !m_context.editor.isOpen())
        return;
    // The check and the players see the page as it is shown.
    m_context.editor.SavePage();
    const QList<projects::ProjectProblem> problems = projects::checkProject(root);
    if (!problems.isEmpty() &&
        !m_context.dialogs.askYesNo(ui(msg::ProjectProblems)
                                        .arg(problems.size())
                                        .arg(projects::problemList(problems, ListedProblems))))
        return;
    startServing();
    m_players->SearchAllDevice();
    m_context.dialogs.runTool(m_tab);
}

void TransferTool::startServing() {
    QString error;
    if (!m_server->StartServer(m_context.editor.ProjectRootPath(), &error))
        m_context.showStatus(error);
}

void TransferTool::windowShown() {
    if (!m_listener->isActive() && !m_listener->activate())
        m_context.info.ShowDesignerInfo(ui(msg::UdpPortFailed));
}

void TransferTool::windowClosing() {
    m_listener->deactivate();
}

} // namespace studio
