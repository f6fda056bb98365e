/*
 * Adds the styled button tab to the tools dialog, and a menu action that calls newButton at the
 * page's origin. newButton runs the dialog, and on a result of 1 with a readable button picture it
 * passes the kind, group and both pictures to ObjectAdder. It then selects the new element.
 */
#include "StyledButtonTool.h"

#include "MoreObjectForm.h"
#include "StyledButtonTab.h"
#include "base/Messages.h"
#include "base/StudioPaths.h"
#include "workspace/DesignView.h"
#include "workspace/PageEditor.h"
#include "workspace/ProjectCommands.h"
#include "workspace/WorkAreaEditor.h"

#include <QAction>

namespace studio {

namespace {
constexpr QSize TabSize(650, 500);
} // namespace

StyledButtonTool::StyledButtonTool(const ToolContext &context)
    : Tool(context.window), m_context(context), m_adder(context.editor),
      m_tab(new StyledButtonTab(context.paths.imagesFolder())) {
    TMoreObjectForm &dialog = context.toolsDialog;
    dialog.addTab(m_tab, QStringLiteral("New Object"), TabSize);
    connect(m_tab, &StyledButtonTab::okClicked, &dialog, &QDialog::accept);
    connect(m_tab, &StyledButtonTab::cancelClicked, &dialog, &QDialog::reject);
    // The page's own menu: the button goes to the page's corner, as it always has.
    auto *action = new QAction(ui("新建按钮"), context.menus.objects);
    connect(action, &QAction::triggered, this, [this] { newButton(QPoint(0, 0)); });
    context.menus.objects->addAction(action);
}

int StyledButtonTool::newButton(const QPoint &at) {
    // The dialog is not shown when no page is open, and OK without a readable button picture also
    // gives -1.
    if (!m_context.editor.isOpen() || m_context.dialogs.runTool(m_tab) != 1 ||
        m_tab->buttonPicture().isEmpty())
        return -1;
    const int xmlId = m_adder.addStyledButton(
        ObjectAdder::StyledButton{m_tab->kind(), m_tab->group(), m_tab->buttonPicture(),
                                  m_tab->backgroundPicture()},
        at);
    // Only a positive id is selected; any other value is returned as it came.
    if (xmlId > 0)
        m_context.workArea.selectElement(xmlId);
    return xmlId;
}

} // namespace studio
