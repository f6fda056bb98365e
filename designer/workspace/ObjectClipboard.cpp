/*
 * Copies, pastes and clones page elements. copy keeps the selected element's text and its project
 * root and also puts the text on the system clipboard. source decides whether a paste takes the
 * system text or the designer's own copy. paste reads that text into elements, places them at the
 * point and brings pictures over from another project. It then inserts them as one undo step and
 * selects the first. clone duplicates the selected element at the end of the document.
 */
#include "ObjectClipboard.h"

#include "PageEditor.h"
#include "SurfaceItems.h"
#include "WorkAreaEditor.h"
#include "base/Messages.h"
#include "project/CopiedElements.h"

#include <QClipboard>
#include <QGuiApplication>

namespace studio {

ObjectClipboard::ObjectClipboard(PageEditor &editor, WorkAreaEditor &workArea, QObject *parent)
    : QObject(parent), m_editor(editor), m_workArea(workArea) {}

int ObjectClipboard::selectedElement() const {
    const QGraphicsObject *object = m_workArea.selected();
    return object ? itemTag(object) : -1;
}

void ObjectClipboard::copy() {
    const int xmlId = selectedElement();
    // An id below 1 means nothing is selected, or the settings element is.
    if (xmlId < 1)
        return;
    m_copied = copied::textOf(m_editor.document(), xmlId);
    m_copiedFrom = m_editor.ProjectRootPath();
    QGuiApplication::clipboard()->setText(m_copied);
}

ObjectClipboard::Source ObjectClipboard::source() const {
    const QString system = QGuiApplication::clipboard()->text();
    // The designer's own copy keeps its project root, so its pictures can be brought over.
    if (system.isEmpty() || system == m_copied)
        return Source{m_copied, m_copiedFrom};
    // Text copied elsewhere: page elements are pasted, anything else leaves
    // the designer's own copy to paste, or says why there is none.
    QString why;
    if (copied::read(system, &why) || m_copied.isEmpty())
        return Source{system, QString()};
    return Source{m_copied, m_copiedFrom};
}

QList<int> ObjectClipboard::paste(const QPoint &at) {
    const Source from = source();
    // A text shorter than copied::MinTextSize, empty included, is ignored without a message.
    if (!m_editor.isOpen() || from.text.size() < copied::MinTextSize)
        return {};
    QString why;
    std::optional<page::PageDocument> elements = copied::read(from.text, &why);
    if (!elements) {
        emit message(ui(messages::PasteUnreadable) + why);
        return {};
    }
    copied::place(*elements, at);
    const QString here = m_editor.ProjectRootPath();
    // An empty root means text from elsewhere, or a copy made in this project, so no pictures are
    // brought.
    if (!from.projectRoot.isEmpty() && from.projectRoot != here) {
        const copied::BroughtPictures brought =
            copied::bringPictures(*elements, from.projectRoot, here);
        if (!brought.renamed.isEmpty())
            emit message(ui(messages::PastePicturesKept) + brought.renamed.join(u'\n'));
        if (!brought.missing.isEmpty())
            emit message(ui(messages::PastePicturesMissing) + brought.missing.join(u'\n'));
    }
    QList<int> added;
    m_editor.edits().changeDocument(ui(messages::steps::Paste), [&](page::PageDocument &doc) {
        for (int i = 0; i < elements->childCount(); ++i) {
            const int xmlId = doc.insertElementText(doc.childCount(), elements->elementText(i));
            if (xmlId > 0)
                added.append(xmlId);
        }
    });
    if (!added.isEmpty())
        m_workArea.selectElement(added.constFirst());
    return added;
}

int ObjectClipboard::clone() {
    const int xmlId = selectedElement();
    if (xmlId < 1)
        return -1;
    int copy = -1;
    m_editor.edits().changeDocument(ui(messages::steps::Clone), [&](page::PageDocument &doc) {
        // The copy is inserted at the end of the document.
        copy = doc.insertCopy(xmlId, doc.childCount());
    });
    if (copy > 0)
        m_workArea.selectElement(copy);
    return copy;
}

} // namespace studio
