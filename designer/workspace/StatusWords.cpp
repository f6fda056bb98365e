/*
 * Status-bar label rebuilt whenever the work area's geometry or selection changes or the editor's
 * deletion count changes. It caches the last geometry and count between signals, and reads the
 * marked objects afresh on each refresh.
 */
#include "StatusWords.h"

#include "PageEditor.h"
#include "WorkAreaEditor.h"
#include "base/Messages.h"

namespace studio {

StatusWords::StatusWords(PageEditor &editor, WorkAreaEditor &workArea, QWidget *parent)
    : QLabel(parent), m_workArea(workArea) {
    setObjectName(QStringLiteral("StatusWords"));
    connect(&workArea, &WorkAreaEditor::geometryShown, this, [this](const QRectF &rect) {
        m_geometry = rect;
        refresh();
    });
    connect(&workArea, &WorkAreaEditor::selectionChanged, this, &StatusWords::refresh);
    connect(&editor, &PageEditor::pendingDeletionsChanged, this, [this](int count) {
        m_deletions = count;
        refresh();
    });
}

void StatusWords::refresh() {
    QStringList parts;
    // A null rectangle leaves out position and size.
    if (!m_geometry.isNull()) {
        parts
            << ui(messages::StatusPosition).arg(qRound(m_geometry.x())).arg(qRound(m_geometry.y()))
            << ui(messages::StatusSize)
                   .arg(qRound(m_geometry.width()))
                   .arg(qRound(m_geometry.height()));
    }
    const qsizetype marked = m_workArea.marked().size();
    // The count shows when more than one object is marked, or when exactly one is marked and an
    // object is selected.
    if (marked > 1 || (marked == 1 && m_workArea.selected()))
        parts << ui(messages::SelectedCount).arg(marked);
    if (m_deletions > 0)
        parts << ui(messages::StatusDeletions).arg(m_deletions);
    // When no part applies, the label becomes empty.
    setText(parts.join(QStringLiteral("  ·  ")));
}

} // namespace studio
