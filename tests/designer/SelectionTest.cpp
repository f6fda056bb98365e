/*
 * Drives selection and movement on the design surface by sending mouse and key events to the
 * DesignView of a page that holds EveryKind. Selecting opens that page, gives the view focus and
 * maps page coordinates to the viewport, so clicks and drags name points in page units. xs reads
 * the X of elements 1 to 5 in page order. The tests check band selection, Ctrl+A and Esc, dragging
 * a group, the geometry boxes, the object list and arrow keys for each kind, and they check that
 * each move is a single undo step.
 */
#include "FileBytes.h"
#include "MainFormFixture.h"
#include "ProjectPictures.h"
#include "workspace/DesignView.h"
#include "workspace/PageEditor.h"
#include "workspace/PageEdits.h"
#include "workspace/WorkAreaEditor.h"

#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

namespace {

// A page with one object of each kind that can be picked, far enough apart
// that the band below them touches none.
const QByteArray EveryKind =
    "  <Button Name=\"pic\" src=\"p.png\" X=\"10\" Y=\"10\" Width=\"100\" Height=\"40\"/>\n"
    "  <Label Text=\"Caption\" X=\"300\" Y=\"20\"/>\n"
    "  <richSwitch X=\"10\" Y=\"200\" Width=\"80\" Height=\"40\"/>\n"
    "  <richRect X=\"150\" Y=\"200\" Width=\"80\" Height=\"40\"/>\n"
    "  <TrackBar X=\"300\" Y=\"200\" Width=\"100\" Height=\"30\"/>\n";

class Selecting : public MainForm {
protected:
    // The view takes focus so that the keyClick calls in the tests reach it.
    studio::TMainForm &open(const QByteArray &more = QByteArray()) {
        studio::TMainForm &window = startOnPage(EveryKind + more);
        view = designView();
        view->setFocus();
        return window;
    }

    QPoint at(QPointF page) const { return view->mapFromScene(page); }
    void click(QPointF page, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, at(page));
    }
    // A press, two moves and a release, so the view sees motion between the press and the release
    // rather than a click.
    void drag(QPointF from, QPointF to) {
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(from));
        QTest::mouseMove(view->viewport(), at((from + to) / 2));
        QTest::mouseMove(view->viewport(), at(to));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(to));
    }
    QString x(int xmlId) const { return form->editor().document().value(xmlId, "X"); }
    QStringList xs() const {
        QStringList out;
        for (int id = 1; id <= 5; ++id)
            out.append(x(id));
        return out;
    }
    int markedCount() const { return int(form->workArea().marked().size()); }

    studio::DesignView *view = nullptr;
};

// The band from (5,450) to (260,190) covers x 5 to 260 and y 190 to 450. It touches the switch at
// 10 and the richRect at 150, but not the TrackBar at 300. Three Right presses move both by 1
// each, 10 to 13 and 150 to 153, and one undo takes back all three.
TEST_F(Selecting, ABandOverTheEmptySurfaceSelectsWhatItTouchesAndArrowsMoveThemAsOneStep) {
    open();
    drag({5, 450}, {260, 190});
    EXPECT_EQ(markedCount(), 2) << "the switch and the drawn button";
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(xs(), (QStringList{"10", "300", "13", "153", "300"}));
    form->editor().edits().undoStack().undo();
    EXPECT_EQ(xs(), (QStringList{"10", "300", "10", "150", "300"}));
}

// Shift+Down moves by 10, taking the TrackBar's Y from 200 to 210. After Esc nothing is selected,
// so Delete removes nothing.
TEST_F(Selecting, CtrlASelectsEverythingAndEscClearsIt) {
    open();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(markedCount(), 5);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(form->editor().document().value(5, "Y"), QStringLiteral("210"));
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(markedCount(), 0);
    EXPECT_EQ(form->workArea().selected(), nullptr);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_FALSE(form->editor().document().isMarkedDeleted(1));
}

// Ctrl+click adds the richRect and the TrackBar to the picture. Dragging by (30,10) moves each
// member's X by 30 while the unselected switch and label stay put, and one undo restores all
// three.
TEST_F(Selecting, AGroupIsDraggedByAnyOfItsMembers) {
    open();
    click({50, 30});
    click({170, 220}, Qt::ControlModifier);
    click({320, 210}, Qt::ControlModifier);
    ASSERT_EQ(markedCount(), 3);
    // The picture was chosen first; the group is taken by it.
    drag({50, 30}, {80, 40});
    EXPECT_EQ(markedCount(), 3);
    EXPECT_EQ(xs(), (QStringList{"40", "300", "10", "180", "330"}));
    form->editor().edits().undoStack().undo();
    EXPECT_EQ(xs(), (QStringList{"10", "300", "10", "150", "300"}));
}

// Typing 125 changes nothing until Return. The width is taken when focus leaves its box. The two
// are separate undo steps, so one undo restores the width of 80 and keeps X at 125.
TEST_F(Selecting, TheGeometryBoxesPlaceTheSelectedObjectOnEnterOrWhenLeft) {
    studio::TMainForm &window = open();
    click({170, 220});
    auto *x = window.findChild<QSpinBox *>(QStringLiteral("GeometryX"));
    auto *w = window.findChild<QSpinBox *>(QStringLiteral("GeometryW"));
    ASSERT_TRUE(x && w);
    EXPECT_EQ(x->value(), 150);
    EXPECT_EQ(w->value(), 80);

    QTest::mouseClick(x, Qt::LeftButton);
    x->selectAll();
    QTest::keyClicks(x, QStringLiteral("125"));
    EXPECT_EQ(this->x(4), QStringLiteral("150")) << "nothing is taken while typing";
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_EQ(this->x(4), QStringLiteral("125"));

    QTest::mouseClick(w, Qt::LeftButton);
    w->selectAll();
    QTest::keyClicks(w, QStringLiteral("64"));
    view->setFocus();
    EXPECT_EQ(form->editor().document().value(4, "Width"), QStringLiteral("64"));
    EXPECT_EQ(w->value(), 64);

    form->editor().edits().undoStack().undo();
    EXPECT_EQ(form->editor().document().value(4, "Width"), QStringLiteral("80"));
    EXPECT_EQ(this->x(4), QStringLiteral("125"));
}

// The rows list the objects in reverse page order, each as its name and kind, and the object whose
// picture is missing is marked. Clicking the richRect selects row 2, and clicking row 4 selects
// the label named TEXT_1.
TEST_F(Selecting, TheObjectListNamesEveryObjectAndSelectsWithTheSurfaceBothWays) {
    studio::TMainForm &window = open("  <Button Name=\"lost\" src=\"missing.png\"/>\n");
    auto *rows = window.findChild<QListWidget *>(QStringLiteral("ObjectListRows"));
    ASSERT_NE(rows, nullptr);
    window.findChild<QTabWidget *>(QStringLiteral("RightPanelTabs"))->setCurrentIndex(3);
    QStringList texts;
    for (int row = 0; row < rows->count(); ++row)
        texts.append(rows->item(row)->text());
    EXPECT_EQ(texts, (QStringList{"lost  (Button, 不可见)", "TrackBar_5  (TrackBar)",
                                  "MyrichRect_4  (richRect)", "MyrichSwitch_3  (richSwitch)",
                                  "TEXT_1  (Label)", "pic  (Button)"}));
    EXPECT_FALSE(rows->item(5)->icon().isNull()) << "a picture shows its picture";

    // The surface selects the row; a row selects the object.
    click({170, 220});
    EXPECT_EQ(rows->selectedItems().value(0), rows->item(2));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                      rows->visualItemRect(rows->item(4)).center());
    ASSERT_NE(form->workArea().selected(), nullptr);
    EXPECT_EQ(form->workArea().selected()->objectName(), QStringLiteral("TEXT_1"));

    // What the surface cannot show is deleted from the list.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                      rows->visualItemRect(rows->item(0)).center());
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("DeleteChosenObjects")),
                      Qt::LeftButton);
    EXPECT_EQ(rows->count(), 5);
    // Saving shows that the deletion reached the document and not just the list.
    window.saveCommand();
    EXPECT_FALSE(contentsOf(root + "index.ui").contains("lost"));
    EXPECT_TRUE(contentsOf(root + "index.ui").contains("pic"));
}

struct KindAt {
    const char *kind;
    QPointF at;
    int xmlId;
    const char *movedX;
};

class ArrowsForEveryKind : public Selecting, public ::testing::WithParamInterface<KindAt> {};

// Shift+Right moves any kind of object by 10 along X.
TEST_P(ArrowsForEveryKind, MoveTheSelectedObject) {
    open();
    click(GetParam().at);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(x(GetParam().xmlId), QString::fromLatin1(GetParam().movedX));
}

// Each point lies inside its object; the label is hit at (305,25), just inside its corner at
// (300,20).
INSTANTIATE_TEST_SUITE_P(Kinds, ArrowsForEveryKind,
                         ::testing::Values(KindAt{"Picture", {50, 30}, 1, "20"},
                                           KindAt{"Text", {305, 25}, 2, "310"},
                                           KindAt{"DrawnSwitch", {50, 220}, 3, "20"},
                                           KindAt{"DrawnButton", {170, 220}, 4, "160"},
                                           KindAt{"StandardControl", {320, 210}, 5, "310"}),
                         [](const ::testing::TestParamInfo<KindAt> &info) {
                             return std::string(info.param.kind);
                         });

} // namespace
