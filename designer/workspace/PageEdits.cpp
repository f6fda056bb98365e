#include "PageEdits.h"

#include "page/PageDocument.h"

#include <QUndoCommand>

namespace studio {

class DocumentStep : public QUndoCommand {
public:
    DocumentStep(PageEdits &edits, const QString &description, QByteArray before, QByteArray after)
        : QUndoCommand(description), m_edits(edits), m_before(std::move(before)),
          m_after(std::move(after)) {}

    void undo() override { m_edits.restore(m_before); }
    void redo() override {
        // The change itself was applied before the step was recorded.
        if (m_applied)
            m_edits.restore(m_after);
        m_applied = true;
    }

private:
    PageEdits &m_edits;
    QByteArray m_before;
    QByteArray m_after;
    bool m_applied = false;
};

PageEdits::PageEdits(page::PageDocument &doc, QObject *parent) : QObject(parent), m_doc(doc) {}

void PageEdits::apply(const QString &description,
                      const std::function<void(page::PageDocument &)> &change) {
    QByteArray before = m_doc.snapshot();
    change(m_doc);
    QByteArray after = m_doc.snapshot();
    if (before == after)
        return;
    m_stack.push(new DocumentStep(*this, description, std::move(before), std::move(after)));
}

void PageEdits::startHistory() {
    m_stack.clear();
}

void PageEdits::restore(const QByteArray &snapshot) {
    m_doc.restore(snapshot);
    emit documentReplaced();
}

} // namespace studio
