/*
 * Puts copy, paste and clone of page objects in the edit menu, with their keys, and in the objects
 * popup menu. All of them go to one ObjectClipboard, whose messages appear in the tool dialogs.
 */
#include "ClipboardTool.h"

#include "base/Messages.h"
#include "workspace/DesignView.h"
#include "workspace/ObjectClipboard.h"
#include "workspace/ProjectCommands.h"

#include <QAction>
#include <QMenu>

namespace studio {

namespace {
// The point "编辑" › "粘贴" puts a pasted object at.
constexpr QPoint MenuPastePoint(1, 1);
} // namespace

ClipboardTool::ClipboardTool(const ToolContext &context)
    : Tool(context.window),
      m_clipboard(new ObjectClipboard(context.editor, context.workArea, this)) {
    connect(m_clipboard, &ObjectClipboard::message, this,
            [dialogs = &context.dialogs](const QString &text) { dialogs->showMessage(text); });
    QMenu *edit = context.menus.edit;
    edit->addSeparator();
    edit->addAction(ui("复制"), QKeySequence::Copy, m_clipboard, &ObjectClipboard::copy);
    edit->addAction(ui("粘贴"), QKeySequence::Paste, m_clipboard,
                    [this] { m_clipboard->paste(MenuPastePoint); });
    edit->addAction(ui("克隆"), QKeySequence(Qt::CTRL | Qt::Key_D), m_clipboard,
                    &ObjectClipboard::clone);

    QWidget *objects = context.menus.objects;
    // Each popup action is parented to the popup widget, which owns it, and uses that widget as
    // the connection context.
    const auto addToPopup = [objects](const char *caption, auto slot) {
        auto *action = new QAction(ui(caption), objects);
        QObject::connect(action, &QAction::triggered, objects, slot);
        objects->addAction(action);
    };
    addToPopup("复制", [this] { m_clipboard->copy(); });
    // The view's menu point is read when the action fires, so the paste lands where this popup was
    // opened.
    addToPopup("粘贴", [this, &view = context.view] { m_clipboard->paste(view.menuPoint()); });
    addToPopup("克隆", [this] { m_clipboard->clone(); });
}

} // namespace studio
