/*
 * Lists the open page's elements from the document itself and keeps the list's selection and the
 * surface's selection in step. refill rebuilds every row when a page opens or closes or an edit
 * reports a change, then showSelection highlights the rows of the surface's selected objects.
 * Choosing rows selects their objects on the surface, and the delete button has the editor mark
 * the chosen elements deleted. m_following stops the surface's selection signals, raised while
 * chosen rows are being applied, from rewriting the rows in turn.
 */
#include "ObjectList.h"

#include "PageEditor.h"
#include "PageEdits.h"
#include "SurfaceItems.h"
#include "WorkAreaEditor.h"
#include "base/Messages.h"
#include "page/PageDocument.h"
#include "page/PageNames.h"

#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace studio {

namespace {

constexpr int ElementRole = Qt::UserRole;
constexpr int IconSide = 24;

// The picture of a button, as the surface already holds it decoded.
QIcon iconOf(const QGraphicsObject *object) {
    const auto *image = dynamic_cast<const TmyImage *>(object);
    // Non-pictures and pictures without an image get an empty icon; the others are scaled to fit
    // 24 by 24, keeping their aspect.
    if (!image || image->picture().isNull())
        return QIcon();
    return QIcon(QPixmap::fromImage(image->picture().scaled(IconSide, IconSide, Qt::KeepAspectRatio,
                                                            Qt::SmoothTransformation)));
}

} // namespace

ObjectList::ObjectList(PageEditor &editor, WorkAreaEditor &workArea, QWidget *parent)
    : QWidget(parent), m_editor(editor), m_workArea(workArea), m_rows(new QListWidget) {
    m_rows->setObjectName(QStringLiteral("ObjectListRows"));
    m_rows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_rows->setIconSize(QSize(IconSide, IconSide));
    auto *remove = new QPushButton(ui(messages::DeleteChosenObjects));
    remove->setObjectName(QStringLiteral("DeleteChosenObjects"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_rows, 1);
    layout->addWidget(remove);

    connect(remove, &QPushButton::clicked, this, &ObjectList::deleteChosen);
    connect(m_rows, &QListWidget::itemSelectionChanged, this, &ObjectList::selectChosen);
    connect(&m_editor, &PageEditor::pageOpened, this, &ObjectList::refill);
    connect(&m_editor, &PageEditor::pageClosed, this, &ObjectList::refill);
    connect(&m_editor.edits(), &PageEdits::changed, this, &ObjectList::refill);
    connect(&m_workArea, &WorkAreaEditor::selectionChanged, this, &ObjectList::showSelection);
}

void ObjectList::refill() {
    // With the rows' signals blocked, clearing and refilling is not taken for a user's choice and
    // does not empty the surface's selection.
    const QSignalBlocker quiet(m_rows);
    m_rows->clear();
    if (!m_editor.isOpen())
        return;
    const page::PageDocument &doc = m_editor.document();
    const QHash<int, QGraphicsObject *> shown = m_workArea.objectsByElement();
    // Counts down so the highest XML id, which restack turns into the highest z, comes first.
    // Element 0, the page itself, is never listed.
    for (int xmlId = doc.childCount() - 1; xmlId >= 1; --xmlId) {
        if (doc.isMarkedDeleted(xmlId))
            continue;
        const QGraphicsObject *object = shown.value(xmlId);
        QString name = doc.value(xmlId, page::names::attr::Name);
        // Without a name attribute, the surface object's objectName is used when there is an
        // object.
        if (name.isEmpty() && object)
            name = object->objectName();
        QString kind = doc.elementName(xmlId);
        if (!object || !object->isVisible())
            kind += QStringLiteral(", ") + ui(messages::NotShownOnSurface);
        auto *row = new QListWidgetItem(iconOf(object), name + QStringLiteral("  (") + kind + u')');
        row->setData(ElementRole, xmlId);
        // Rows without a surface object are drawn in the disabled text colour but can still be
        // chosen and deleted.
        if (!object)
            row->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        m_rows->addItem(row);
    }
    showSelection();
}

void ObjectList::showSelection() {
    // The rows' own choice is being passed to the surface.
    if (m_following)
        return;
    QList<int> chosen;
    // The marked objects and the single selected one together. A repeated id does no harm, since
    // the list is only searched with contains.
    for (const QGraphicsObject *object : m_workArea.marked())
        chosen.append(itemTag(object));
    if (const QGraphicsObject *object = m_workArea.selected())
        chosen.append(itemTag(object));
    const QSignalBlocker quiet(m_rows);
    for (int row = 0; row < m_rows->count(); ++row) {
        QListWidgetItem *item = m_rows->item(row);
        item->setSelected(chosen.contains(item->data(ElementRole).toInt()));
        // Every selected row is scrolled to in turn, so the view ends on the last one.
        if (item->isSelected())
            m_rows->scrollToItem(item);
    }
}

QList<int> ObjectList::chosenElements() const {
    QList<int> out;
    for (const QListWidgetItem *item : m_rows->selectedItems())
        out.append(item->data(ElementRole).toInt());
    return out;
}

void ObjectList::selectChosen() {
    if (m_following)
        return;
    const QList<int> chosen = chosenElements();
    m_following = true;
    m_workArea.clearSelection();
    // Clears the surface first, then selects each chosen element's object. With more than one row
    // chosen, Control adds each object to the selection instead of replacing it. Elements without
    // an object are skipped.
    for (int xmlId : chosen) {
        if (QGraphicsObject *object = m_workArea.objectOfElement(xmlId))
            m_workArea.select(object, chosen.size() > 1 ? Qt::ControlModifier : Qt::NoModifier);
    }
    m_following = false;
}

void ObjectList::deleteChosen() {
    const QList<int> chosen = chosenElements();
    if (chosen.isEmpty())
        return;
    // The surface's selection is cleared before the elements are marked deleted in one step that
    // rebuilds their objects.
    m_workArea.clearSelection();
    m_editor.deleteElements(chosen);
}

} // namespace studio
