/*
 * Adds an Android compile command to the Tools menu. The command saves the open page and hands the
 * current project folder to PanelPackaging, which builds in a scratch folder. The packaging
 * signals drive the info box and status bar: preparing shows a wait notice, while toolStarted and
 * scratchFolderRefused hide it and report the result. The scratch folder is removed when the main
 * window closes.
 */
#include "PackagingTool.h"

#include "base/Messages.h"
#include "base/StudioPaths.h"
#include "project/PackagingScratch.h"
#include "project/PanelPackaging.h"
#include "workspace/InfoBox.h"
#include "workspace/PageEditor.h"
#include "workspace/ProjectCommands.h"

#include <QDir>
#include <QMenu>

namespace studio {

namespace msg = messages;

PackagingTool::PackagingTool(const ToolContext &context)
    : Tool(context.window), m_context(context),
      m_packaging(new PanelPackaging(context.paths.appPath(), packaging::scratchFolder(), this)) {
    context.menus.tools->addMenu(QStringLiteral("Android"))
        ->addAction(ui("编译"), this, &PackagingTool::packageCommand);
    InfoBox &info = context.info;
    connect(m_packaging, &PanelPackaging::preparing, this,
            [&info] { info.ShowDesignerInfo(ui(msg::PleaseWait)); });
    connect(m_packaging, &PanelPackaging::toolStarted, this,
            [this](bool started, const QStringList &arguments) {
                m_context.info.HideDesignerInfo();
                m_context.showStatus(
                    started ? ui(msg::PackagingStarted).arg(arguments.join(u' '))
                            : ui(msg::NoPackagingTool)
                                  .arg(QDir::toNativeSeparators(m_packaging->toolPath())));
            });
    connect(m_packaging, &PanelPackaging::scratchFolderRefused, this,
            [this](const QString &folder) {
                m_context.info.HideDesignerInfo();
                m_context.showStatus(ui(msg::ForeignScratchFolder).arg(folder));
            });
}

void PackagingTool::packageCommand() {
    // Without an open project the command does nothing.
    if (!m_context.editor.isOpen())
        return;
    // The tool packs the files as they are on disk.
    m_context.editor.SavePage();
    m_packaging->build(m_context.projects.CurrentProjectFolder());
}

void PackagingTool::windowClosing() {
    // Removes the scratch folder that PanelPackaging was given.
    m_packaging->removeScratchFolder();
}

} // namespace studio
