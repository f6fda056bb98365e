/*
 * Carries out the page-wide commands by wrapping each document change in a PageEdits step. A file
 * the user picked is first imported into the project by the adder, and only the name it returns is
 * written. The background and picture changes pass PageEdits::Objects::Rebuild; the settings
 * change passes no flag. Picture buttons are added through one adder call each, and the last one
 * added is selected.
 */
#include "PageCommands.h"

#include "ObjectAdder.h"
#include "PageEditor.h"
#include "SurfaceItems.h"
#include "WorkAreaEditor.h"
#include "base/Messages.h"
#include "page/ValueForms.h"

namespace studio {

namespace {
// The largest page side a panel shows.
constexpr int MaxPageSide = 8192;
} // namespace

PageCommands::PageCommands(PageEditor &editor, ObjectAdder &adder, WorkAreaEditor &workArea)
    : m_editor(editor), m_adder(adder), m_workArea(workArea) {}

// Width and height are written only together, only when both parse and both lie between 101 and
// 8192; the host is written only when it is longer than 5 characters. Sizes of 800 by 50 leave
// both as they were. setTargetHost receives the typed host whatever was written.
void PageCommands::writePageSettings(const QString &widthText, const QString &heightText,
                                     const QString &host) {
    if (!m_editor.isOpen())
        return;
    bool wideOk = false;
    bool highOk = false;
    const int width = widthText.toInt(&wideOk);
    const int height = heightText.toInt(&highOk);
    m_editor.edits().changeElements(ui(messages::steps::PageSettings), {0},
                                    [&](page::PageDocument &doc) {
                                        if (wideOk && highOk && width > 100 && height > 100 &&
                                            width <= MaxPageSide && height <= MaxPageSide) {
                                            doc.setValue(0, "Width", QString::number(width));
                                            doc.setValue(0, "Height", QString::number(height));
                                        }
                                        if (host.size() > 5)
                                            doc.setValue(0, "Host", host);
                                    });
    m_editor.setTargetHost(host);
}

void PageCommands::setBackgroundPicture(const QString &picture) {
    const QString name = m_adder.importIntoProject(picture);
    // Shorter names are not pictures, whatever the dialog gave.
    if (name.size() <= 2)
        return;
    // Remembered only after the import gave a usable name.
    m_LastBG_URL = name;
    m_editor.edits().changeElements(
        ui("背景图片"), {0}, [&](page::PageDocument &doc) { doc.setValue(0, "src", name); },
        PageEdits::Objects::Rebuild);
}

void PageCommands::setBackgroundColour(QRgb colour, std::optional<QRgb> gradientEnd,
                                       bool removePicture) {
    if (!m_editor.isOpen())
        return;
    m_editor.edits().changeElements(
        ui("背景颜色"), {0},
        [&](page::PageDocument &doc) {
            // Color1 is written empty when there is no gradient end.
            if (removePicture)
                doc.setValue(0, "src", QString());
            doc.setValue(0, "Color", page::writeColour(colour));
            doc.setValue(0, "Color1", gradientEnd ? page::writeColour(*gradientEnd) : QString());
        },
        PageEdits::Objects::Rebuild);
}

void PageCommands::exchangePicture(const QString &picture) {
    // Only a current object that is a picture can have its picture exchanged.
    auto *image = dynamic_cast<TmyImage *>(m_workArea.CurrentIMG());
    if (!image)
        return;
    const QString name = m_adder.importIntoProject(picture);
    if (name.isEmpty())
        return;
    const int xmlId = itemTag(image);
    // A container takes the file in its part 0; a button takes it on its element. The picture's
    // current size is written too, so the new file is shown at the old size.
    const bool isContainer = !image->isButton;
    const QSizeF size = image->size();
    m_editor.edits().changeElements(
        ui("更换图片"), {xmlId},
        [&](page::PageDocument &doc) {
            if (isContainer) {
                doc.setPartValue(xmlId, 0, "src", name);
                doc.setPartValue(xmlId, 0, "Width", page::writeRounded(size.width()));
                doc.setPartValue(xmlId, 0, "Height", page::writeRounded(size.height()));
            } else {
                doc.setValue(xmlId, "src", name);
                doc.setValue(xmlId, "Width", page::writeRounded(size.width()));
                doc.setValue(xmlId, "Height", page::writeRounded(size.height()));
            }
        },
        PageEdits::Objects::Rebuild);
}

void PageCommands::addPictureButtons(const QStringList &pictures, const QPoint &at) {
    if (!m_editor.isOpen())
        return;
    QPoint place = at;
    // last stays -1 when the list is empty, and only a positive id is selected.
    int last = -1;
    for (const QString &picture : pictures) {
        last = m_adder.addImageButton(picture, place);
        // Several pictures at once step down and right, not onto each other.
        place += QPoint(20, 20);
    }
    if (last > 0)
        m_workArea.selectElement(last);
}

} // namespace studio
