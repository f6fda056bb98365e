/*
 * Two resource menu commands share bringIn, which asks for a file and copies it into the open
 * project at the path the given function returns. announce then puts a snippet on the clipboard
 * and informs the user. Nothing happens when no page is open, the dialog is cancelled or the copy
 * fails; a failed copy shows its error.
 */
#include "ResourceTool.h"

#include "base/Messages.h"
#include "project/ProjectPaths.h"
#include "project/ResourceCopy.h"
#include "workspace/PageEditor.h"
#include "workspace/ProjectCommands.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>

namespace studio {

namespace msg = messages::resources;

ResourceTool::ResourceTool(const ToolContext &context) : Tool(context.window), m_context(context) {
    context.menus.resources->addAction(ui(msg::AddLibrary), this, &ResourceTool::addLibrary);
    context.menus.resources->addAction(ui(msg::AddMedia), this, &ResourceTool::addMedia);
}

void ResourceTool::addLibrary() {
    const QString name = bringIn(msg::LibraryFilter, &project::pagePath);
    if (name.isEmpty())
        return;
    // For "lib.sla" the clipboard gets `  require("lib")`; completeBaseName drops only the last
    // suffix, so "a.b.sla" gives "a.b".
    const QString code =
        QStringLiteral("  require(\"") + QFileInfo(name).completeBaseName() + QStringLiteral("\")");
    announce(code, ui(msg::LibraryAdded) + code + u'\r' + ui(msg::OnClipboard));
}

void ResourceTool::addMedia() {
    const QString name = bringIn(msg::MediaFilter, &project::mediaPath);
    if (name.isEmpty())
        return;
    // The message shows the name in quotes, while the clipboard gets it bare.
    announce(name, ui(msg::MediaAdded) + u'"' + name + u'"' + u'\r' + ui(msg::OnClipboard));
}

QString
ResourceTool::bringIn(const char *filter,
                      const std::function<QString(const QString &, const QString &)> &target) {
    PageEditor &editor = m_context.editor;
    if (!editor.isOpen())
        return QString();
    const QString source = m_context.dialogs.askOpenFile(ui(filter));
    if (source.isEmpty())
        return QString();
    const QString name = QFileInfo(source).fileName();
    QString error;
    // target gets the project root and the bare file name, so the source folder plays no part in
    // where the copy lands.
    if (!projects::copyIntoProject(editor.ProjectRootPath(), source,
                                   target(editor.ProjectRootPath(), name), &error)) {
        m_context.dialogs.showMessage(error);
        return QString();
    }
    return name;
}

void ResourceTool::announce(const QString &clipboardText, const QString &message) {
    // When there is no clipboard, nothing is copied, but the message is still shown.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(clipboardText);
    m_context.dialogs.inform(message);
}

} // namespace studio
