/*
 * Adds the picture export tab to the shared tools dialog and an action to the objects menu that is
 * enabled only while the last selected object is a rich rectangle. exportPicture reads that
 * rectangle's look and second fill colour into the tab and runs the dialog. It then asks for a
 * file name and saves the rendered sample there, showing any error text.
 */
#include "PictureExportTool.h"

#include "MoreObjectForm.h"
#include "PictureExportTab.h"
#include "base/Messages.h"
#include "page/ElementReader.h"
#include "page/RichElements.h"
#include "workspace/PageEditor.h"
#include "workspace/ProjectCommands.h"
#include "workspace/SurfaceItems.h"
#include "workspace/WorkAreaEditor.h"

#include <QAction>
#include <QFileDialog>

namespace msg = studio::messages::picture;

namespace studio {

namespace {

constexpr QSize DialogSize(600, 550);

// qobject_cast gives null both when nothing is selected and when the last selection is of another
// kind; the enable check and exportPicture rely on this.
TrichRect *lastRichRect(const WorkAreaEditor &workArea) {
    return qobject_cast<TrichRect *>(workArea.LastSelObject());
}

} // namespace

PictureExportTool::PictureExportTool(const ToolContext &context)
    : Tool(context.window), m_context(context), m_tab(new PictureExportTab),
      m_action(new QAction(ui(msg::Tab), context.menus.objects)) {
    TMoreObjectForm &dialog = context.toolsDialog;
    dialog.addTab(m_tab, ui(msg::Tab), DialogSize);
    connect(m_tab, &PictureExportTab::okClicked, &dialog, &QDialog::accept);
    connect(m_tab, &PictureExportTab::cancelClicked, &dialog, &QDialog::reject);
    connect(m_action, &QAction::triggered, this, &PictureExportTool::exportPicture);
    context.menus.objects->addAction(m_action);
    // Starts disabled and changes only on each selectionChanged.
    m_action->setEnabled(false);
    connect(&context.workArea, &WorkAreaEditor::selectionChanged, m_action,
            [this] { m_action->setEnabled(lastRichRect(m_context.workArea) != nullptr); });
}

void PictureExportTool::exportPicture() {
    const TrichRect *rect = lastRichRect(m_context.workArea);
    if (!rect)
        return;
    // The second fill colour is the element's even while the fill is solid.
    const page::RichRectElement element = page::RichRectElement::read(
        page::ElementReader(m_context.editor.document(), itemTag(rect)), rect->look());
    m_tab->prepare(rect->look(), element.gradientColour);
    // Only a result of 1 goes on to saving; any other result ends the export with nothing written.
    if (m_context.dialogs.runTool(m_tab) != 1)
        return;
    QFileDialog save(m_context.window, ui(msg::Tab), QString(), ui(msg::Filter));
    save.setAcceptMode(QFileDialog::AcceptSave);
    save.setDefaultSuffix(QStringLiteral("png"));
    // The proposed name is built from the drawn size, the element's tag and the pixel scale.
    save.selectFile(
        picture::proposedName(m_tab->sampleSize(), itemTag(rect), m_tab->sample().pixelScale));
    if (save.exec() != QDialog::Accepted || save.selectedFiles().isEmpty())
        return;
    QString error;
    // The sample is rendered from the tab's current state only after the file is chosen.
    if (!picture::savePicture(picture::renderSample(m_tab->sample()),
                              save.selectedFiles().constFirst(), &error))
        m_context.dialogs.showMessage(error);
}

} // namespace studio
