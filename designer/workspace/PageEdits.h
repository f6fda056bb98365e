#pragma once

#include <QObject>
#include <QUndoStack>

#include <functional>

namespace page {
class PageDocument;
}

namespace studio {

// The one entry through which the designer changes the open page: it
// applies a change to the document and records it as one undo step. Pages
// are small, so a step holds the document as it was before and after.
class PageEdits : public QObject {
    Q_OBJECT
public:
    explicit PageEdits(page::PageDocument &doc, QObject *parent = nullptr);

    QUndoStack &undoStack() { return m_stack; }
    // Applies the change now; undo and redo take the document back and forth.
    void apply(const QString &description, const std::function<void(page::PageDocument &)> &change);
    // A new page was opened: its history starts here.
    void startHistory();

signals:
    // Undo or redo replaced the document: whatever shows it must be rebuilt.
    void documentReplaced();

private:
    friend class DocumentStep;
    void restore(const QByteArray &snapshot);

    page::PageDocument &m_doc;
    QUndoStack m_stack;
};

} // namespace studio
