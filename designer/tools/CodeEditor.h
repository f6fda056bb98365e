#pragma once

#include "project/CodeCheck.h"
#include "project/CodeTips.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>

class QLabel;

namespace studio {

class CodeHighlighter;

// A code box of the action dialog: the label "<Your Code here>" beside short
// code, colours for either engine, and, when it offers tips, the list of
// known calls narrowed to the caret's line, a click on one replacing it.
class CodeEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    // `tips`: the known calls, which also name the functions coloured;
    // `offersTips` puts them in a list beside the editor.
    CodeEditor(const QStringList &tips, bool offersTips, QWidget *parent = nullptr);
    ~CodeEditor() override;

    // The list to lay out beside the editor; null when it offers no tips.
    QListWidget *tipList() const { return m_tipList; }
    void hideTips();
    const CodeTips &tips() const { return m_tips; }

    void setLanguage(code::Language language);
    // Marks line `line` (from 1) and puts the caret there; 0 clears the mark.
    void markLine(int line);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void followCaret();
    void showPlaceholder();
    void placePlaceholder();
    void takeTip(QListWidgetItem *item);

    CodeTips m_tips;
    QLabel *m_placeholder;
    // Laid out by whoever shows the editor, which then owns it.
    QPointer<QListWidget> m_tipList;
    CodeHighlighter *m_highlighter;
};

} // namespace studio
