/*
 * Puts the library export and import commands into both the Tools menu and the objects menu, and
 * supplies the user dialogs LibraryCommands needs. A save chooser gives package paths for export,
 * and ImportPreviewDialog answers the import confirmation. The tool owns an ObjectAdder and hands
 * it by reference to LibraryCommands together with the editor. The status and message signals are
 * routed to the window's status text and message box.
 */
#include "LibraryTool.h"

#include "ImportPreviewDialog.h"
#include "base/Messages.h"
#include "base/StudioPaths.h"
#include "workspace/InfoBox.h"
#include "workspace/LibraryCommands.h"
#include "workspace/ObjectAdder.h"
#include "workspace/PageEditor.h"
#include "workspace/ProjectCommands.h"
#include "workspace/SurfaceItems.h"
#include "workspace/WorkAreaEditor.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>

namespace msg = studio::messages::library;

namespace studio {

namespace {

// The two export commands in a menu of their own.
QMenu *exportMenu(const QString &caption, LibraryTool *tool, QWidget *parent) {
    // Each call builds a separate menu, so the two menus hold their own pair of actions.
    auto *menu = new QMenu(caption, parent);
    menu->addAction(ui(msg::ExportSelected), tool, &LibraryTool::exportSelected);
    menu->addAction(ui(msg::ExportAll), tool, &LibraryTool::exportAll);
    return menu;
}

} // namespace

// m_adder is declared before m_commands, so the adder exists when LibraryCommands receives a
// reference to it.
LibraryTool::LibraryTool(const ToolContext &context)
    : Tool(context.window), m_context(context),
      m_adder(std::make_unique<ObjectAdder>(context.editor)),
      m_commands(new LibraryCommands(context.editor, *m_adder, context.paths.exportLibFolder(),
                                     context.paths.importLibFolder(), 800, this)) {
    connect(m_commands, &LibraryCommands::statusText, this, context.showStatus);
    connect(m_commands, &LibraryCommands::message, this,
            [this](const QString &text) { m_context.dialogs.showMessage(text); });
    // The confirmation is true only when the preview dialog is accepted; closing or cancelling it
    // declines the import.
    m_commands->setConfirmImport([window = context.window](const auto &preview) {
        return ImportPreviewDialog(preview, window).exec() == QDialog::Accepted;
    });

    QMenu *tools = context.menus.tools;
    tools->addMenu(exportMenu(ui(msg::ExportToolsMenu), this, tools));
    tools->addAction(ui(msg::Import), this, &LibraryTool::importChosen);

    QWidget *objects = context.menus.objects;
    // objects is a plain QWidget, so the submenu is attached through its menu action.
    objects->addAction(exportMenu(ui(msg::ExportMenu), this, objects)->menuAction());
    auto *import = new QAction(ui(msg::Import), objects);
    connect(import, &QAction::triggered, this, &LibraryTool::importChosen);
    objects->addAction(import);
}

LibraryTool::~LibraryTool() = default;

void LibraryTool::exportSelected() {
    QList<int> selection;
    // Tags are collected in the order marked() returns. The last selected object is passed
    // separately, as NoTag when there is none.
    for (const QGraphicsObject *object : m_context.workArea.marked())
        selection.append(itemTag(object));
    const QGraphicsObject *last = m_context.workArea.LastSelObject();
    m_commands->exportSelected(
        selection, last ? itemTag(last) : NoTag,
        [this](const QString &proposal) { return askPackagePath(proposal); });
}

void LibraryTool::exportAll() {
    m_commands->exportAll([this](const QString &proposal) { return askPackagePath(proposal); });
}

void LibraryTool::importChosen() {
    // Does nothing when no page is open or while a library command is still running.
    if (!m_context.editor.isOpen() || m_commands->isRunning())
        return;
    const QString package =
        QFileDialog::getOpenFileName(m_context.window, ui(msg::Import), QString(), ui(msg::Filter));
    if (package.isEmpty())
        return;
    m_context.info.HideDesignerInfo();
    m_commands->importPackage(package);
}

QString LibraryTool::askPackagePath(const QString &proposal) const {
    QFileDialog dialog(m_context.window, ui(msg::ExportToolsMenu), QString(), ui(msg::Filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("slib"));
    dialog.selectFile(proposal);
    // A cancelled chooser returns an empty path. setDefaultSuffix turns a typed "panel" into
    // "panel.slib".
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace studio
