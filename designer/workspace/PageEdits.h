#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QUndoStack>

#include <functional>

namespace page {
class PageDocument;
}

namespace studio {

// Kinds of steps that merge when they follow each other on the same
// elements: typing in one box, dragging one slider, nudging.
enum EditSeries { NoSeries = -1, Nudging = 1, Typing, NormalOpacity, PressedOpacity, RichBoxes };

// The one entry through which the designer changes the open page: it
// applies a change to the document and records it as one undo step. A step
// holds the elements it changed as they were before and after, or, when the
// page's structure changes, the whole page.
class PageEdits : public QObject {
    Q_OBJECT
public:
    explicit PageEdits(page::PageDocument &doc, QObject *parent = nullptr);

    QUndoStack &undoStack() { return m_stack; }
    const QUndoStack &undoStack() const { return m_stack; }
    // A change of these elements' attributes, parts or deletion marks. The
    // objects on the surface already show it, unless `rebuild` asks for them
    // to be made anew from their elements.
    // Steps with the same `series` number that follow each other on the
    // same elements become one (typing, dragging a slider, nudging).
    enum class Objects { Shown, Rebuild };
    void changeElements(const QString &description, const QList<int> &xmlIds,
                        const std::function<void(page::PageDocument &)> &change,
                        Objects objects = Objects::Shown, int series = -1);
    // The next step starts anew even where it would join the last one: a
    // pause ends a run of nudges.
    void closeSeries() { ++m_run; }
    // A change that adds, removes or reorders elements; the objects follow it.
    void changeDocument(const QString &description,
                        const std::function<void(page::PageDocument &)> &change);
    // Removes the elements marked deleted. Undoing it brings them back
    // unmarked, so that one undo after a save restores what the save removed.
    void purgeDeleted();
    // A new page was opened: its history starts here.
    void startHistory();

signals:
    // These elements changed under their objects (undo, redo, or a change
    // that asked for it): the objects must be rebuilt.
    void elementsReplaced(const QList<int> &xmlIds);
    // The page's structure changed (a change, its undo or redo): these
    // elements, by key, are new or differ; others may have gone or moved.
    void documentReplaced(const QList<int> &changedKeys);
    // Any change, undo or redo of the page, after its objects were remade.
    void changed();

private:
    friend class ElementsStep;
    friend class DocumentStep;
    void restoreElements(const QList<int> &xmlIds, const QStringList &snapshots);
    void restoreDocument(const QByteArray &snapshot);
    // Each element's text by its key, to tell what a change touched.
    QHash<int, QString> elementTexts() const;
    QList<int> changedSince(const QHash<int, QString> &before) const;

    page::PageDocument &m_doc;
    QUndoStack m_stack;
    // Steps join only within one run; closing a series, undo and redo
    // start the next.
    int m_run = 0;
};

} // namespace studio
