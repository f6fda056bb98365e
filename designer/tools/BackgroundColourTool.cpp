/*
 * Adds the background-colour tab to the tools dialog and an edit-menu item that opens it. The
 * tab's OK and Cancel close the dialog as accept and reject, and an accepted dialog hands the
 * tab's choices to the page commands.
 */
#include "BackgroundColourTool.h"

#include "BackgroundColourTab.h"
#include "MoreObjectForm.h"
#include "base/Messages.h"
#include "page/PageSettings.h"
#include "workspace/PageCommands.h"
#include "workspace/PageEditor.h"
#include "workspace/ProjectCommands.h"

#include <QMenu>

namespace studio {

BackgroundColourTool::BackgroundColourTool(const ToolContext &context)
    : Tool(context.window), m_context(context), m_tab(new BackgroundColourTab) {
    TMoreObjectForm &dialog = context.toolsDialog;
    dialog.addTab(m_tab, ui("背景颜色"));
    connect(m_tab, &BackgroundColourTab::okClicked, &dialog, &QDialog::accept);
    connect(m_tab, &BackgroundColourTab::cancelClicked, &dialog, &QDialog::reject);
    context.menus.edit->addAction(ui("背景颜色..."), this, &BackgroundColourTool::chooseColour);
}

void BackgroundColourTool::chooseColour() {
    if (!m_context.editor.isOpen())
        return;
    const page::PageSettings settings = page::PageSettings::read(m_context.editor.document());
    // An unset page colour shows as 0xFFFFFFFF. The picture box is offered only when the settings
    // name a picture source.
    m_tab->prepare(settings.color.value_or(0xFFFFFFFF), settings.color1, settings.src.size() > 0);
    // Only a result of 1 applies the colour, gradient end and picture removal. Any other result
    // leaves the page as it was.
    if (m_context.dialogs.runTool(m_tab) == 1)
        m_context.pageCommands.setBackgroundColour(m_tab->colour(), m_tab->gradientEnd(),
                                                   m_tab->removesPicture());
}

} // namespace studio
