/*
 * Drives a CodeEditor with Qt test events to check its tip list and its placeholder label.
 * ShownEditor puts the editor, and its tip list when there is one, into a shown window so that
 * visibility checks and clicks at item rectangles act as they would on screen. type() feeds
 * keystrokes, visibleTips() reads the rows not hidden, and placeholderShown() finds the label by
 * its object name. The tests check that typing on a later line filters the tips while the first
 * line does not, that a click on a tip replaces the caret's line, that the placeholder follows the
 * line count, and that an editor built without tips has no list.
 */
#include "tools/CodeEditor.h"

#include "SomeCodeTips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using studio::CodeEditor;

namespace {

const QStringList SomeTips = someCodeTips();

// An editor shown with its tips beside it, as the action dialog lays it out.
struct ShownEditor {
    // The editor is made without a parent; addWidget reparents it into window, which then owns it.
    // window is declared before editor, so it already exists when the body runs.
    explicit ShownEditor(bool offersTips) : editor(new CodeEditor(SomeTips, offersTips)) {
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(editor);
        // tipList() is null when no tips are offered, as the last test shows, so the list joins
        // the layout only when it exists.
        if (editor->tipList())
            layout->addWidget(editor->tipList());
        window.resize(600, 300);
        // Shown, so that visualItemRect and isVisibleTo give the laid-out results the tests depend
        // on.
        window.show();
    }

    // Each line typed and ended with Enter, but the last.
    void type(const QStringList &lines) {
        // For example, {"a=1", "b=2", "se"} gives "a=1\nb=2\nse" with the caret at the end of line
        // index 2.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(editor, Qt::Key_Return);
            QTest::keyClicks(editor, lines.at(i));
        }
    }

    QStringList visibleTips() const {
        QStringList visible;
        // Only meaningful for an editor built with tips, because tipList() is null otherwise.
        QListWidget *list = editor->tipList();
        for (int row = 0; row < list->count(); ++row) {
            if (!list->isRowHidden(row))
                visible.append(list->item(row)->text());
        }
        return visible;
    }

    bool placeholderShown() const {
        // isVisibleTo(editor) judges the label against the editor rather than against the screen.
        return editor->findChild<QLabel *>(QStringLiteral("CodePlaceholder"))->isVisibleTo(editor);
    }

    QWidget window;
    CodeEditor *editor;
};

TEST(CodeEditor, TypingSeOnLineThreeShowsItsTipsAndAClickTurnsTheLineIntoOne) {
    ShownEditor shown(true);
    EXPECT_FALSE(shown.editor->tipList()->isVisibleTo(&shown.window));
    shown.type({QStringLiteral("a=1"), QStringLiteral("b=2"), QStringLiteral("se")});
    EXPECT_TRUE(shown.editor->tipList()->isVisibleTo(&shown.window));
    EXPECT_EQ(shown.visibleTips(), (QStringList{SomeTips[0], SomeTips[3]}));

    QListWidget *list = shown.editor->tipList();
    // Row 3 holds the fourth tip, which the "se" filter leaves visible. Clicking the centre of its
    // rectangle replaces only the third line and keeps the first two.
    QListWidgetItem *setPos = list->item(3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(setPos).center());
    EXPECT_EQ(shown.editor->toPlainText(), QStringLiteral("a=1\nb=2\n") + SomeTips[3]);

    shown.editor->hideTips();
    EXPECT_FALSE(list->isVisibleTo(&shown.window));
}

TEST(CodeEditor, TypingOnTheFirstLineLeavesTheTipsAsTheyWere) {
    ShownEditor shown(true);
    shown.type({QStringLiteral("Sleep")});
    EXPECT_EQ(shown.visibleTips(), SomeTips);
    // A click on the first line replaces it too.
    QListWidget *list = shown.editor->tipList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    // The only line is the first one, so the whole text becomes tip 1.
    EXPECT_EQ(shown.editor->toPlainText(), SomeTips[1]);
}

TEST(CodeEditor, ThePlaceholderStandsBesideFourLinesAndGoesWithTheFifth) {
    for (const bool offersTips : {true, false}) {
        ShownEditor shown(offersTips);
        EXPECT_TRUE(shown.placeholderShown());
        // Four lines take three Returns; the next Return makes five lines, and Backspace brings it
        // back to four.
        shown.type(
            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
        EXPECT_TRUE(shown.placeholderShown()) << offersTips;
        QTest::keyClick(shown.editor, Qt::Key_Return);
        EXPECT_FALSE(shown.placeholderShown()) << offersTips;
        QTest::keyClick(shown.editor, Qt::Key_Backspace);
        EXPECT_TRUE(shown.placeholderShown()) << offersTips;
    }
}

TEST(CodeEditor, ThePressCodeEditorOffersNoTips) {
    ShownEditor shown(false);
    shown.type({QStringLiteral("a"), QStringLiteral("se")});
    // With no list and an empty tips model, typing "se" on the second line has nothing to filter.
    EXPECT_EQ(shown.editor->tipList(), nullptr);
    EXPECT_TRUE(shown.editor->tips().tips().isEmpty());
}

} // namespace
