/*
 * Owns the open page's document, its undo history in PageEdits and the design surface built from
 * it, and keeps the three together. An edit replaces either the whole document or some elements,
 * and the surface is patched from the element keys the edit reports. Opening and reverting load
 * into a separate document and swap it in only once loading has succeeded; closing and destruction
 * write a changed document back. Each write first checks that the path is inside the project, that
 * no other program has changed the file, and that the file is not read-only; once one of these
 * refuses, every later write of that page is refused until a page is adopted again.
 */
#include "PageEditor.h"

#include "SurfaceItems.h"
#include "base/Messages.h"
#include "project/ProjectFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace studio {

PageEditor::PageEditor(QObject *parent) : QObject(parent), m_edits(m_doc), m_surface(m_doc) {
    // After a whole-document replace, element positions may have moved, so objects are restacked
    // before the reported keys are redrawn.
    connect(&m_edits, &PageEdits::documentReplaced, this, [this](const QList<int> &keys) {
        restack();
        showChanges(keys);
    });
    connect(&m_edits, &PageEdits::elementsReplaced, this, &PageEditor::rebuildObjects);
    // A clean undo stack means the page matches what was last written.
    connect(&m_edits.undoStack(), &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
}

PageEditor::~PageEditor() {
    // Closing the document writes it back, as on every other close.
    closeDocument();
}

void PageEditor::setConfirmOverwrite(std::function<bool(const QString &)> confirm) {
    m_confirmOverwrite = std::move(confirm);
}

QString PageEditor::pagePath() const {
    return m_projectRoot + m_fileName;
}

bool PageEditor::OpenPage(const QString &folder, const QString &fileName) {
    // The status shows the name before any check. A missing file returns false without a message.
    // A failed load reports its error and leaves the current page open, because closeDocument runs
    // only after the load succeeded.
    emit statusText(fileName);
    const QString path = folder + fileName;
    if (!QFileInfo(path).isFile())
        return false;
    page::PageDocument next;
    if (!next.load(path)) {
        emit message(ui(messages::PageUnusable) + next.errorString());
        return false;
    }
    closeDocument();
    adopt(next, folder, fileName);
    return true;
}

bool PageEditor::RevertPage(const std::function<bool()> &confirm) {
    if (!isOpen())
        return false;
    // The question takes the activation from the window, which saves the
    // page when it loses it: the edits in question would be written first.
    m_savesHeld = true;
    const bool confirmed = confirm();
    m_savesHeld = false;
    if (!confirmed)
        return false;
    // The reload skips closeDocument, so the unsaved edits are thrown away rather than written
    // first.
    page::PageDocument saved;
    if (!saved.load(pagePath())) {
        emit message(ui(messages::PageUnusable) + saved.errorString());
        return false;
    }
    adopt(saved, m_projectRoot, m_fileName);
    return true;
}

void PageEditor::adopt(page::PageDocument &next, const QString &folder, const QString &fileName) {
    // After the swap, the old document is in `next` and is discarded with the caller's local.
    m_doc.swap(next);
    m_projectRoot = folder;
    m_fileName = fileName;
    m_writesRefused = false;
    // The disk state is taken after the path fields are set, so it describes the new file.
    rememberDiskState();
    m_edits.startHistory();
    m_surface.ClearDesignSurface();
    setDelItemsCount(0);
    m_itemChanged = false;
    const QList<UnreadableValue> unreadable = showDocument();
    // pageOpened comes before the unreadable-values message, so listeners already show the page
    // when the message appears.
    emit pageOpened();
    reportUnreadable(unreadable);
}

QList<UnreadableValue> PageEditor::showDocument() {
    PageLoader loader(m_surface, m_projectRoot, m_loaded);
    return loader.LoadPage(m_doc);
}

void PageEditor::reportUnreadable(const QList<UnreadableValue> &values) {
    if (values.isEmpty())
        return;
    // Someone else's page may hold any number of them, each of any length:
    // the message names the first few, each cut short.
    constexpr qsizetype ListedValues = 20;
    // With 25 unreadable values, 20 lines are listed, followed by a line counting the other 5.
    constexpr qsizetype ShownChars = 40;
    QString text = ui(messages::PageValuesUnreadable);
    for (const UnreadableValue &value : values.mid(0, ListedValues))
        text += u'\n' + ui(messages::UnreadableValue)
                            .arg(value.index)
                            .arg(value.element.left(ShownChars), value.attribute,
                                 value.value.left(ShownChars));
    if (values.size() > ListedValues)
        text += u'\n' + ui(messages::MoreUnreadableValues).arg(values.size() - ListedValues);
    emit message(text);
}

bool PageEditor::SavePage() {
    // Nothing to write counts as success: writes held, no page open, or no change on either the
    // surface or the document.
    if (m_savesHeld || !isOpen() || !(m_itemChanged || m_doc.isChanged()))
        return true;
    const bool written = writeBack();
    // The thumbnail is written only after a successful write and only while the main form is not
    // hidden.
    if (written && !m_mainformHide)
        writeThumbnail();
    // The surface change flag is reset even when the write failed.
    m_itemChanged = false;
    return written;
}

void PageEditor::save() {
    if (m_fileName.isEmpty())
        return;
    // Pending deletions are purged from the document before the write.
    if (m_delItemsCount > 0) {
        m_edits.purgeDeleted();
        setDelItemsCount(0);
    }
    // Setting the flag makes SavePage write even when nothing was recorded as changed; pageSaved
    // is emitted whatever SavePage returns.
    m_itemChanged = true;
    SavePage();
    emit pageSaved();
}

bool PageEditor::isModified() const {
    return !m_edits.undoStack().isClean();
}

void PageEditor::CloseProject() {
    SavePage();
    m_surface.ClearDesignSurface();
    if (m_delItemsCount > 0) {
        // The purge goes straight to the document rather than through the edits, whose history is
        // restarted a few steps later.
        m_doc.purgeDeleted();
        setDelItemsCount(0);
    }
    closeDocument();
    m_fileName.clear();
    m_edits.startHistory();
    emit pageClosed();
}

void PageEditor::deleteObjects(const QList<QGraphicsItem *> &objects) {
    // A button inside its background goes with the background.
    QList<QGraphicsItem *> holders;
    QList<int> marks;
    for (QGraphicsItem *item : objects) {
        const int tag = itemTag(item);
        QGraphicsItem *holder = item;
        // A button inside a background of the same element is replaced by that background.
        if (QGraphicsItem *parent = item->parentItem();
            parent && parent != m_surface.MainWorkArea() && itemTag(parent) == tag &&
            dynamic_cast<TmyImage *>(parent))
            holder = parent;
        if (!holders.contains(holder))
            holders.append(holder);
        // Items with no positive tag are freed but mark no element.
        if (tag > 0 && !marks.contains(tag))
            marks.append(tag);
    }
    // Children go with their parents; freeing them first would free them twice.
    const auto insideAnother = [&](QGraphicsItem *item) {
        for (QGraphicsItem *up = item->parentItem(); up; up = up->parentItem()) {
            if (holders.contains(up))
                return true;
        }
        return false;
    };
    QList<QGraphicsItem *> freed;
    for (QGraphicsItem *holder : holders) {
        if (!insideAnother(holder))
            freed.append(holder);
    }
    qDeleteAll(freed);
    if (!marks.isEmpty()) {
        // The items are already gone from the surface, so this step passes no rebuild flag.
        m_edits.changeElements(ui(messages::steps::Delete), marks, [&](page::PageDocument &doc) {
            for (int tag : marks)
                doc.markDeleted(tag);
        });
    }
    m_itemChanged = false;
    // The pending count grows by the number of holders, not by the number of marked elements.
    setDelItemsCount(m_delItemsCount + int(holders.size()));
}

void PageEditor::deleteElements(const QList<int> &xmlIds) {
    // Unlike deleteObjects, the surface objects are not freed here; the step asks for them to be
    // rebuilt.
    m_edits.changeElements(
        ui(messages::steps::Delete), xmlIds,
        [&](page::PageDocument &doc) {
            for (int xmlId : xmlIds)
                doc.markDeleted(xmlId);
        },
        PageEdits::Objects::Rebuild);
    m_itemChanged = false;
}

void PageEditor::rebuildSurface() {
    // A full rebuild ignores which values are unreadable and recounts the marked elements.
    m_surface.ClearDesignSurface();
    showDocument();
    countMarks();
    emit surfaceRebuilt();
}

void PageEditor::rebuildObjects(const QList<int> &xmlIds) {
    QList<int> keys;
    for (int xmlId : xmlIds)
        keys.append(m_doc.elementKey(xmlId));
    showChanges(keys);
}

void PageEditor::showChanges(const QList<int> &keys) {
    // Keys stay with their elements when positions change; xmlIdOfKey gives an element's current
    // position, or a negative value once it is gone. Element 0's key stands for the page's own
    // settings.
    const QSet<int> changed(keys.cbegin(), keys.cend());
    const bool settings = changed.contains(m_doc.elementKey(0));
    QList<QGraphicsItem *> stale;
    for (QGraphicsItem *item : m_surface.MainWorkArea()->childItems()) {
        const int key = itemKey(item);
        // A top-level item is dropped when its key changed or no longer maps to an element; items
        // without a positive key stay.
        if (key > 0 && (changed.contains(key) || m_doc.xmlIdOfKey(key) < 0))
            stale.append(item);
    }
    qDeleteAll(stale);
    PageLoader loader(m_surface, m_projectRoot, m_loaded);
    if (settings)
        loader.loadPageLook(m_doc);
    for (int key : keys) {
        // Only keys that still map to an element above 0 are loaded again, in the order the edit
        // reported them.
        if (const int xmlId = m_doc.xmlIdOfKey(key); xmlId > 0)
            loader.loadElement(m_doc, xmlId);
    }
    countMarks();
    if (settings)
        emit pageSettingsShown();
    emit objectsRebuilt(keys);
}

void PageEditor::restack() {
    // Objects stack in the order of their elements, which may have moved.
    for (QGraphicsItem *item : m_surface.MainWorkArea()->childItems()) {
        // Z follows the XML id, so a later element is drawn over an earlier one.
        if (const int xmlId = itemTag(item); xmlId > 0)
            item->setZValue(xmlId);
    }
}

void PageEditor::countMarks() {
    int marked = 0;
    // Element 0 is never counted.
    for (int i = 1; i < m_doc.childCount(); ++i)
        marked += m_doc.isMarkedDeleted(i) ? 1 : 0;
    setDelItemsCount(marked);
}

bool PageEditor::writeBack() {
    const QString path = pagePath();
    // After a refusal no message is repeated; the page stays unwritten until it is adopted again.
    if (m_writesRefused)
        return false;
    // A page is written only into its project, never through a link.
    if (QString refusal; !projects::mayWrite(m_projectRoot, path, &refusal)) {
        emit message(ui(messages::SaveFailed).arg(refusal));
        m_writesRefused = true;
        return false;
    }
    // Without a confirm function set, a page changed on disk is never overwritten.
    if (changedOnDisk() && !(m_confirmOverwrite && m_confirmOverwrite(path))) {
        // Asked once: the other program's version stays, and so does the answer.
        m_writesRefused = true;
        return false;
    }
    // A page marked read-only is not replaced, whoever runs the designer.
    if (const QFileInfo info(path); info.exists() && !info.permission(QFile::WriteOwner)) {
        emit message(ui(messages::SaveFailed).arg(QDir::toNativeSeparators(path)) +
                     QStringLiteral(" (read-only)"));
        m_writesRefused = true;
        return false;
    }
    // A failed save is not latched, so a later save tries again.
    if (!m_doc.save(path)) {
        emit message(ui(messages::SaveFailed).arg(m_doc.errorString()));
        return false;
    }
    // The new disk state is taken before the stack is marked clean, so the next changedOnDisk
    // compares against this write.
    rememberDiskState();
    m_edits.undoStack().setClean();
    return true;
}

bool PageEditor::writeThumbnail() {
    // Drawn straight at a tenth of the page: drawing it whole first would
    // cost the save command most of its time.
    const int divisor = m_isAdminMode ? 2 : 10;
    const QSize page = m_surface.pageSize();
    const QImage thumbnail =
        m_surface.render(QSize(qMax(1, page.width() / divisor), qMax(1, page.height() / divisor)))
            .convertToFormat(QImage::Format_RGB888);
    // The thumbnail sits beside the page, named after it with .bmp appended.
    const QString path = pagePath() + QStringLiteral(".bmp");
    if (QString refusal; !projects::mayWrite(m_projectRoot, path, &refusal)) {
        emit statusText(refusal);
        return false;
    }
    QSaveFile file(path);
    // QSaveFile replaces the old thumbnail only when commit succeeds, so a failed write leaves the
    // old file in place.
    if (!file.open(QIODevice::WriteOnly) || !thumbnail.save(&file, "BMP") || !file.commit()) {
        emit statusText(ui(messages::SaveFailed).arg(file.fileName()));
        return false;
    }
    return true;
}

void PageEditor::closeDocument() {
    // Whether or not the write succeeds, the document is cleared.
    if (isOpen() && m_doc.isChanged())
        writeBack();
    m_doc.clear();
}

void PageEditor::rememberDiskState() {
    const QFileInfo info(pagePath());
    m_diskTime = info.lastModified();
    m_diskSize = info.size();
}

bool PageEditor::changedOnDisk() const {
    const QFileInfo info(pagePath());
    // A missing file counts as unchanged, so a page whose file is gone is written without asking.
    if (!info.exists())
        return false;
    return info.lastModified() != m_diskTime || info.size() != m_diskSize;
}

void PageEditor::setDelItemsCount(int count) {
    // pendingDeletionsChanged is emitted only when the count actually changes.
    if (count == m_delItemsCount)
        return;
    m_delItemsCount = count;
    emit pendingDeletionsChanged(count);
}

} // namespace studio
