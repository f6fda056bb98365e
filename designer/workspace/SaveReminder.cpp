/*
 * Status-bar button that appears while the editor reports pending deletions. The timer swaps its
 * text between the mark and an empty string every 800 ms, and a count of 0 hides the button and
 * stops the timer.
 */
#include "SaveReminder.h"

#include "PageEditor.h"

namespace studio {

namespace {
constexpr int BlinkMs = 800;
const QString Mark = QStringLiteral("(1)");
} // namespace

SaveReminder::SaveReminder(PageEditor &editor, QWidget *parent) : QPushButton(Mark, parent) {
    setObjectName(QStringLiteral("LayoutSaveAll"));
    setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    hide();
    m_blink.setInterval(BlinkMs);
    connect(&m_blink, &QTimer::timeout, this,
            [this] { setText(text().isEmpty() ? Mark : QString()); });
    connect(&editor, &PageEditor::pendingDeletionsChanged, this, [this](int count) {
        setVisible(count > 0);
        if (count > 0)
            m_blink.start();
        else
            m_blink.stop();
    });
}

} // namespace studio
