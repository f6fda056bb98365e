/*
 * A plain-text code box. A label is anchored to the viewport's bottom right and shown by line
 * count, and a highlighter colours the function names taken from the tips. When tips are offered,
 * a separate list narrows its rows to the caret's line on each key and replaces the whole line
 * with a clicked tip.
 */
#include "CodeEditor.h"

#include "project/CodeHighlighter.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTextBlock>

namespace studio {

namespace {

constexpr QRgb MarkedLine = 0xFFFFD0D0;
constexpr int PlaceholderMargin = 6;

} // namespace

// The highlighter gets the function names even when `offersTips` is false; only the tip list and
// m_tips are left empty then.
CodeEditor::CodeEditor(const QStringList &tips, bool offersTips, QWidget *parent)
    : QPlainTextEdit(parent), m_tips(offersTips ? tips : QStringList()),
      m_placeholder(new QLabel(QStringLiteral("<Your Code here>"), viewport())),
      m_highlighter(new CodeHighlighter(document(), functionNamesOf(tips))) {
    setTabChangesFocus(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    m_placeholder->setObjectName(QStringLiteral("CodePlaceholder"));
    // Disabled and transparent to the mouse, the label never takes clicks meant for the text under
    // it.
    m_placeholder->setEnabled(false);
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (offersTips) {
        // The list has no parent here; whoever lays it out adopts it.
        m_tipList = new QListWidget;
        m_tipList->setObjectName(QStringLiteral("CodeTips"));
        m_tipList->addItems(m_tips.tips());
        m_tipList->hide();
        connect(m_tipList, &QListWidget::itemClicked, this, &CodeEditor::takeTip);
    }
    // Any edit rechecks the label and drops the line mark set by markLine.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        showPlaceholder();
        setExtraSelections({});
    });
    showPlaceholder();
}

CodeEditor::~CodeEditor() {
    // The list is deleted here only while it is still unparented; once adopted, its parent deletes
    // it and the QPointer turns null.
    if (m_tipList && !m_tipList->parent())
        delete m_tipList;
}

void CodeEditor::hideTips() {
    if (m_tipList)
        m_tipList->hide();
}

void CodeEditor::setLanguage(code::Language language) {
    m_highlighter->setLanguage(language);
}

void CodeEditor::markLine(int line) {
    if (line < 1) {
        setExtraSelections({});
        return;
    }
    const QTextBlock block = document()->findBlockByNumber(line - 1);
    QTextEdit::ExtraSelection mark;
    mark.format.setBackground(QColor::fromRgba(MarkedLine));
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    mark.cursor = QTextCursor(block);
    setExtraSelections({mark});
    setTextCursor(mark.cursor);
    centerCursor();
}

void CodeEditor::keyPressEvent(QKeyEvent *event) {
    // Called before the key is applied and again after release, so the rows follow the caret both
    // before and after it moves.
    followCaret();
    QPlainTextEdit::keyPressEvent(event);
}

void CodeEditor::keyReleaseEvent(QKeyEvent *event) {
    QPlainTextEdit::keyReleaseEvent(event);
    showPlaceholder();
    followCaret();
    // The list is shown on a key release, never on creation, and only when there are tips to show.
    if (m_tipList && !m_tips.tips().isEmpty())
        m_tipList->show();
}

void CodeEditor::resizeEvent(QResizeEvent *event) {
    QPlainTextEdit::resizeEvent(event);
    placePlaceholder();
}

void CodeEditor::followCaret() {
    const QTextCursor caret = textCursor();
    // Nothing changes unless CodeTips reports that the caret's line gives a new narrowing; `shown`
    // then has one flag per row.
    if (!m_tipList || !m_tips.caretOn(caret.blockNumber(), caret.block().text()))
        return;
    const QList<bool> &shown = m_tips.shown();
    for (int row = 0; row < int(shown.size()); ++row)
        m_tipList->setRowHidden(row, !shown.at(row));
}

void CodeEditor::showPlaceholder() {
    m_placeholder->setVisible(CodeTips::placeholderShown(blockCount()));
}

void CodeEditor::placePlaceholder() {
    // Bottom right, where short code never reaches.
    m_placeholder->adjustSize();
    const QRect area = viewport()->rect();
    m_placeholder->move(area.right() - m_placeholder->width() - PlaceholderMargin,
                        area.bottom() - m_placeholder->height() - PlaceholderMargin);
}

void CodeEditor::takeTip(QListWidgetItem *item) {
    QTextCursor line = textCursor();
    line.movePosition(QTextCursor::StartOfBlock);
    // The anchor stays at the start of the block, so the insert replaces the whole current line,
    // not just the typed prefix.
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    line.insertText(item->text());
    setTextCursor(line);
    setFocus();
}

} // namespace studio
