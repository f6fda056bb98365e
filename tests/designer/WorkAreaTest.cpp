/*
 * Drives the designer's work area over a fixture page and checks each gesture by three things: the
 * attribute values the page document then holds, the undo stack's step count, and which object
 * stays selected. Each test builds a fresh page file, opens it in a PageEditor and binds a
 * WorkAreaEditor to it. The work area reads its time from the fixture's `now`, so nudge runs are
 * timed without waiting. Objects are found by their element index, so a lookup after an undo finds
 * the object now shown. Undo, redo and save all go through the editor's own stack.
 */
#include "workspace/DesignView.h"
#include "workspace/ObjectAdder.h"
#include "workspace/ObjectGeometry.h"
#include "workspace/PageEditor.h"
#include "workspace/SurfaceItems.h"
#include "workspace/WorkAreaEditor.h"

#include "FileBytes.h"
#include "ProjectPictures.h"
#include "TempFolder.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace studio;

namespace {

// A page of 800 x 600 with a picture, a button in a background, two texts
// and a rich rectangle, open in an editor with its work area, which reads
// the time from the test.
class WorkArea : public ::testing::Test {
protected:
    // The clock lambda captures this and reads `now` on every call, so a test moves time by adding
    // to `now`. Because editor is declared before workArea, editor is built first.
    WorkArea() : workArea(editor, nullptr, [this] { return now; }) {
        // The picture is 40 x 20. That is the size restoreSize gives back and the 2:1 ratio a
        // corner drag keeps.
        writePicture(project.path(QStringLiteral("res/b.png")), QSize(40, 20));
        file = project.write(
            QStringLiteral("index.ui"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<data>\n"
            "  <setting Width=\"800\" Height=\"600\" count=\"10\"/>\n"
            "  <Button Name=\"plain\" src=\"b.png\" X=\"10\" Y=\"20\" Width=\"100\" "
            "Height=\"50\"/>\n"
            "  <Button Name=\"knob\" src=\"b.png\" X=\"20\" Y=\"10\" Width=\"60\" Height=\"30\">\n"
            "    <BG src=\"b.png\" X=\"300\" Y=\"200\" Width=\"200\" Height=\"100\"/>\n"
            "  </Button>\n"
            "  <Label Name=\"one\" Text=\"one\" X=\"5\" Y=\"400\"/>\n"
            "  <Label Name=\"two\" Text=\"two\" X=\"50\" Y=\"450\"/>\n"
            "  <richRect Name=\"rect\" X=\"600\" Y=\"500\" Width=\"120\" Height=\"40\"/>\n"
            "</data>\n");
        // Read before the page is opened, so later checks can show that the file's bytes came back
        // unchanged.
        original = contentsOf(file);
        editor.OpenPage(project.path() + QDir::separator(), QStringLiteral("index.ui"));
    }

    // Finds the object shown for the element at index xmlId. Items whose parent is a label are
    // skipped. A picture is taken only when its isButton equals button, so false picks a
    // non-button picture; other kinds match on the tag alone. When several match, the last in
    // objects() wins, and nullptr comes back when none does.
    QGraphicsObject *object(int xmlId, bool button = true) const {
        QGraphicsObject *found = nullptr;
        for (QGraphicsItem *item : editor.surface().objects()) {
            auto *candidate = item->toGraphicsObject();
            if (!candidate || itemTag(candidate) != xmlId ||
                dynamic_cast<TmyLabel *>(candidate->parentItem()))
                continue;
            const auto *image = dynamic_cast<TmyImage *>(candidate);
            if (!image || image->isButton == button)
                found = candidate;
        }
        return found;
    }

    QString value(int xmlId, const char *name) const {
        return editor.document().value(xmlId, name);
    }
    // Reads an attribute of part 0 of the element, which these tests use as the button's
    // background.
    QString bgValue(int xmlId, const char *name) const {
        return editor.document().partValue(xmlId, 0, name);
    }

    // One gesture of press, a single move and release. Where the tests count them, each call is
    // one undo step.
    void drag(const QPointF &from, const QPointF &to) {
        workArea.frame().press(from);
        workArea.frame().drag(to);
        workArea.frame().release();
    }

    TempFolder project;
    QString file;
    QByteArray original;
    qint64 now = 0;
    PageEditor editor;
    WorkAreaEditor workArea;
};

TEST_F(WorkArea, DraggingTheFrameMovesAndSizesTheObjectAsOneUndoStep) {
    workArea.select(object(1));
    EXPECT_EQ(workArea.frame().frameRect(), QRectF(10, 20, 100, 50));
    // Pressing inside the frame moves it: the delta (30,20) takes 10,20 to 40,40.
    drag(QPointF(50, 40), QPointF(80, 60));
    EXPECT_EQ(value(1, "X"), QStringLiteral("40"));
    EXPECT_EQ(value(1, "Y"), QStringLiteral("40"));
    // A picture keeps its proportions when sized by a corner.
    drag(QPointF(140, 90), QPointF(160, 100));
    // The press is on the bottom-right corner of 40,40 100x50. Pulling it by (20,10) gives 120 x
    // 60, still 2:1.
    EXPECT_EQ(value(1, "Width"), QStringLiteral("120"));
    EXPECT_EQ(value(1, "Height"), QStringLiteral("60"));
    // One step for the move and one for the resize.
    EXPECT_EQ(editor.edits().undoStack().count(), 2);

    editor.edits().undoStack().undo();
    EXPECT_EQ(value(1, "Width"), QStringLiteral("100"));
    // The selection follows the rebuilt object.
    ASSERT_NE(workArea.selected(), nullptr);
    EXPECT_EQ(itemTag(workArea.selected()), 1);
    // Undo rebuilds the object, yet the selection and the frame come back at the moved place with
    // the old size.
    EXPECT_EQ(workArea.frame().frameRect(), QRectF(40, 40, 100, 50));
}

// The point the frame is dragged to, the button's expected X,Y relative to its background, and the
// background's expected X,Y.
struct BackgroundDrag {
    QPointF to;
    QPointF buttonPos;
    QPointF backgroundPos;
};

class ButtonsInBackgrounds : public WorkArea,
                             public ::testing::WithParamInterface<BackgroundDrag> {};

TEST_P(ButtonsInBackgrounds, MoveInsideItOrTakeItAlong) {
    workArea.select(object(2));
    // The button's frame is its offset 20,10 added to the background's 300,200.
    ASSERT_EQ(workArea.frame().frameRect(), QRectF(320, 210, 60, 30));
    drag(QPointF(330, 220), GetParam().to);
    EXPECT_EQ(QPointF(value(2, "X").toInt(), value(2, "Y").toInt()), GetParam().buttonPos);
    EXPECT_EQ(QPointF(bgValue(2, "X").toInt(), bgValue(2, "Y").toInt()), GetParam().backgroundPos);
}

// Inside the background, the button's own X,Y take the move: (20,10) gives 40,20. Once the button
// would leave, the background goes where the button's frame went and the button keeps its offset.
// A drag of 200 takes the frame from 320 to 520, the background's new X. A drag of -70 takes Y
// from 210 to 140.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonsInBackgrounds,
    ::testing::Values(BackgroundDrag{QPointF(350, 230), QPointF(40, 20), QPointF(300, 200)},
                      // Past the background's left edge: the background moves.
                      BackgroundDrag{QPointF(240, 220), QPointF(20, 10), QPointF(230, 200)},
                      BackgroundDrag{QPointF(530, 220), QPointF(20, 10), QPointF(520, 200)},
                      BackgroundDrag{QPointF(330, 150), QPointF(20, 10), QPointF(300, 140)}));

TEST_F(WorkArea, NudgesMoveByOneOrTenAndThePadAlternates) {
    workArea.select(object(1));
    workArea.nudge(1, 0);
    workArea.nudge(0, -10);
    // Nudges add up on each axis separately: 10+1 and 20-10.
    EXPECT_EQ(value(1, "X"), QStringLiteral("11"));
    EXPECT_EQ(value(1, "Y"), QStringLiteral("10"));

    // Repeated TopLeft clicks alternate X between 150 and 50.
    const QStringList expected = {"150", "50", "150"};
    for (const QString &x : expected) {
        workArea.padClick(PadButton::TopLeft);
        EXPECT_EQ(value(1, "X"), x);
    }
    workArea.padClick(PadButton::Centre);
    workArea.padClick(PadButton::Centre);
    // After two Centre clicks the 100 x 50 frame sits at (800-100)/2 and (600-50)/2.
    EXPECT_EQ(value(1, "X"), QStringLiteral("350"));
    EXPECT_EQ(value(1, "Y"), QStringLiteral("275"));
    workArea.padDoubleClick(PadButton::MiddleLeft);
    // A double-click on MiddleLeft leaves X ten below the centred 350.
    EXPECT_EQ(value(1, "X"), QStringLiteral("340"));
}

// One key press: the name that labels its test case, and the move expected from plain's 10,20.
struct ArrowKey {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QPoint move;
};

// The page in its view, whose arrow keys reach the work area as in the
// designer's window.
class ArrowKeys : public WorkArea, public ::testing::WithParamInterface<ArrowKey> {
protected:
    ArrowKeys() {
        // arrowPressed feeds nudge directly. The view member is built only after the whole
        // WorkArea base, so the scene and frame it takes already exist.
        QObject::connect(&view, &DesignView::arrowPressed, &workArea, &WorkAreaEditor::nudge);
    }

    DesignView view{&editor.surface().scene(), workArea.frame(), editor.surface().MainWorkArea()};
};

TEST_P(ArrowKeys, MoveTheSelectionAndItsFrame) {
    workArea.select(object(1));
    QTest::keyClick(&view, GetParam().key, GetParam().modifiers);
    // Plain arrows move 1, Shift or Ctrl arrows move 10, and any other key moves nothing. The
    // frame must follow the written position.
    const QPoint to = QPoint(10, 20) + GetParam().move;
    EXPECT_EQ(QPoint(value(1, "X").toInt(), value(1, "Y").toInt()), to);
    EXPECT_EQ(workArea.frame().frameRect().topLeft(), QPointF(to));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArrowKeys,
    ::testing::Values(ArrowKey{"Left", Qt::Key_Left, Qt::NoModifier, QPoint(-1, 0)},
                      ArrowKey{"Right", Qt::Key_Right, Qt::NoModifier, QPoint(1, 0)},
                      ArrowKey{"Up", Qt::Key_Up, Qt::NoModifier, QPoint(0, -1)},
                      ArrowKey{"Down", Qt::Key_Down, Qt::NoModifier, QPoint(0, 1)},
                      ArrowKey{"ShiftLeft", Qt::Key_Left, Qt::ShiftModifier, QPoint(-10, 0)},
                      ArrowKey{"ShiftRight", Qt::Key_Right, Qt::ShiftModifier, QPoint(10, 0)},
                      ArrowKey{"ShiftUp", Qt::Key_Up, Qt::ShiftModifier, QPoint(0, -10)},
                      ArrowKey{"ShiftDown", Qt::Key_Down, Qt::ShiftModifier, QPoint(0, 10)},
                      ArrowKey{"CtrlUp", Qt::Key_Up, Qt::ControlModifier, QPoint(0, -10)},
                      ArrowKey{"CtrlRight", Qt::Key_Right, Qt::ControlModifier, QPoint(10, 0)},
                      ArrowKey{"OtherKey", Qt::Key_A, Qt::NoModifier, QPoint(0, 0)}),
    [](const ::testing::TestParamInfo<ArrowKey> &info) { return info.param.name; });

struct NudgeRun {
    const char *name;
    // Milliseconds between one press and the next, each pressing Right.
    QList<qint64> pauses;
    int undoSteps;
    // Where the object is after undoing the last step.
    int xAfterOneUndo;
};

class NudgeRuns : public WorkArea, public ::testing::WithParamInterface<NudgeRun> {};

TEST_P(NudgeRuns, AreOneUndoStepWhilePressesFollowWithinHalfASecond) {
    workArea.select(object(1));
    workArea.nudge(1, 0);
    for (qint64 pause : GetParam().pauses) {
        // Time moves only between presses, so each pause is the gap measured from the press
        // before.
        now += pause;
        workArea.nudge(1, 0);
    }
    // Every press adds one, the first taking 10 to 11.
    EXPECT_EQ(value(1, "X").toInt(), 11 + GetParam().pauses.size());
    EXPECT_EQ(editor.edits().undoStack().count(), GetParam().undoSteps);
    editor.edits().undoStack().undo();
    EXPECT_EQ(value(1, "X").toInt(), GetParam().xAfterOneUndo);
    ASSERT_NE(workArea.selected(), nullptr);
    EXPECT_EQ(workArea.frame().frameRect().x(), GetParam().xAfterOneUndo);
}

// Presses join one step while each gap is at most 500 ms, however long the run. So 400,400,400 is
// one step, and 501 starts a second. The gaps 100,900,100 make two runs of two presses, and
// undoing the last leaves X at 12.
INSTANTIATE_TEST_SUITE_P(Cases, NudgeRuns,
                         ::testing::Values(NudgeRun{"ThreePresses", {100, 100}, 1, 10},
                                           NudgeRun{"PressesKeptUpLong", {400, 400, 400}, 1, 10},
                                           NudgeRun{"AtHalfASecond", {500}, 1, 10},
                                           NudgeRun{"AfterAPause", {501}, 2, 11},
                                           NudgeRun{"TwoRuns", {100, 900, 100}, 2, 12}),
                         [](const ::testing::TestParamInfo<NudgeRun> &info) {
                             return info.param.name;
                         });

TEST_F(WorkArea, NudgesOfAnotherObjectBetweenAreStepsOfTheirOwn) {
    workArea.select(object(1));
    workArea.nudge(1, 0);
    workArea.select(object(3));
    workArea.nudge(1, 0);
    workArea.select(object(1));
    workArea.nudge(1, 0);
    // Selecting another object ends a run even with no time passing, so three presses give three
    // steps.
    EXPECT_EQ(editor.edits().undoStack().count(), 3);
}

TEST_F(WorkArea, ThePadAndCentringMoveTheBackgroundOfAButton) {
    workArea.select(object(2));
    workArea.centreHorizontally();
    // Centring moves the 200-wide background to (800-200)/2, where it already stood.
    EXPECT_EQ(bgValue(2, "X"), QStringLiteral("300"));
    workArea.padClick(PadButton::BottomRight);
    EXPECT_EQ(bgValue(2, "X"), QStringLiteral("500"));
    EXPECT_EQ(bgValue(2, "Y"), QStringLiteral("400"));
    // The button's own X stays at its offset, so the pad moved the background.
    EXPECT_EQ(value(2, "X"), QStringLiteral("20"));
}

TEST_F(WorkArea, AlignmentWritesEveryMarkedObject) {
    workArea.select(object(3));
    workArea.select(object(4), Qt::ShiftModifier);
    workArea.select(object(5), Qt::ControlModifier);
    // Shift and Ctrl both add to the selection rather than replacing it.
    ASSERT_EQ(workArea.marked().size(), 3);
    workArea.alignLefts();
    // Both take label one's X of 5, and below, its Y of 400.
    EXPECT_EQ(value(4, "X"), QStringLiteral("5"));
    EXPECT_EQ(value(5, "X"), QStringLiteral("5"));
    workArea.alignTops();
    EXPECT_EQ(value(4, "Y"), QStringLiteral("400"));
    EXPECT_EQ(value(5, "Y"), QStringLiteral("400"));
    // A plain press starts a new selection.
    workArea.select(object(1));
    EXPECT_EQ(workArea.marked().size(), 1);
}

TEST_F(WorkArea, MovingTheFrameTakesTheMarkedObjectsAlong) {
    workArea.select(object(3));
    workArea.select(object(5), Qt::ShiftModifier);
    // The frame is the rectangle's, pressed inside at 610,510. The move (-10,20) is applied to
    // every marked object, taking label one to -5,420 without holding it on the page.
    drag(QPointF(610, 510), QPointF(600, 530));
    EXPECT_EQ(value(5, "X"), QStringLiteral("590"));
    EXPECT_EQ(value(3, "X"), QStringLiteral("-5"));
    EXPECT_EQ(value(3, "Y"), QStringLiteral("420"));
    // One undo puts both back, so the group move is a single step.
    editor.edits().undoStack().undo();
    EXPECT_EQ(value(3, "X"), QStringLiteral("5"));
    EXPECT_EQ(value(5, "X"), QStringLiteral("600"));
}

TEST_F(WorkArea, SnappingIsOffUntilAskedForAndThenPullsToLinesNearby) {
    workArea.select(object(1));
    // Frame 10,20 100x50: its centre comes to 397, three short of the page's.
    drag(QPointF(50, 40), QPointF(377, 40));
    // With snapping off, the delta of 327 is written exactly.
    EXPECT_EQ(value(1, "X"), QStringLiteral("337"));

    QSignalSpy guides(&workArea, &WorkAreaEditor::snapGuidesChanged);
    workArea.setSnapping(true);
    // This 10-pixel drag would give X 347 and a centre of 397. The centre is pulled to the page's
    // middle line at 400, giving 350.
    drag(QPointF(380, 40), QPointF(390, 40));
    EXPECT_EQ(value(1, "X"), QStringLiteral("350"));
    ASSERT_GE(guides.size(), 2);
    // The last signal comes on release, so the guides shown during the drag are in the one before
    // it.
    const auto shown = guides.at(guides.size() - 2).at(0).value<QList<QLineF>>();
    EXPECT_TRUE(shown.contains(QLineF(400, 0, 400, 600)));
    // Let go, the guides go too.
    EXPECT_TRUE(guides.last().at(0).value<QList<QLineF>>().isEmpty());
    // The nearest line wins: the top (518) goes to the rich rectangle's
    // centre (520) rather than the centre (543) to its bottom (540).
    drag(QPointF(380, 40), QPointF(380, 538));
    EXPECT_EQ(value(1, "Y"), QStringLiteral("520"));
}

TEST_F(WorkArea, RestoringTheSizeGivesThePicturesOwn) {
    workArea.select(object(1));
    workArea.restoreSize();
    EXPECT_EQ(value(1, "Width"), QStringLiteral("40"));
    EXPECT_EQ(value(1, "Height"), QStringLiteral("20"));
}

// The element to select, the move, and the names of elements 1 to 5 afterwards, starting from
// plain knob one two rect.
struct StackCase {
    int selected;
    ZOrder order;
    const char *namesAfter;
};

class Stacking : public WorkArea, public ::testing::WithParamInterface<StackCase> {};

TEST_P(Stacking, MovesTheElementAndKeepsItSelected) {
    // Read before the move, since the element's index changes with it.
    const QString moved = value(GetParam().selected, "Name");
    workArea.select(object(GetParam().selected));
    workArea.changeZOrder(GetParam().order);
    QStringList names;
    // Index 0 is the setting element, so names start at 1.
    for (int i = 1; i < editor.document().childCount(); ++i)
        names.append(value(i, "Name"));
    EXPECT_EQ(names.join(u' '), QString::fromLatin1(GetParam().namesAfter));
    ASSERT_NE(workArea.selected(), nullptr);
    // The selection follows the element to its new index.
    EXPECT_EQ(value(itemTag(workArea.selected()), "Name"), moved);
    // The file on disk must hold no Del= mark after the move.
    EXPECT_FALSE(contentsOf(file).contains("Del="));
}

// Up and Down swap with one neighbour, and Up on the topmost rect changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, Stacking,
                         ::testing::Values(StackCase{1, ZOrder::Top, "knob one two rect plain"},
                                           StackCase{3, ZOrder::Up, "plain knob two one rect"},
                                           StackCase{5, ZOrder::Up, "plain knob one two rect"},
                                           StackCase{3, ZOrder::Down, "plain one knob two rect"},
                                           StackCase{5, ZOrder::Bottom,
                                                     "rect plain knob one two"}));

TEST_F(WorkArea, StackingWithDeletionsPendingFindsTheElementItself) {
    workArea.select(object(1));
    // The deleted element is only marked, so it keeps its index and childCount still counts it.
    workArea.deleteSelection();
    QGraphicsObject *moved = object(4);
    workArea.select(moved);
    workArea.changeZOrder(ZOrder::Top);
    QStringList names;
    for (int i = 1; i < editor.document().childCount(); ++i) {
        if (!editor.document().isMarkedDeleted(i))
            names.append(value(i, "Name"));
    }
    // plain is left out as marked deleted, and two has moved above rect to the top.
    EXPECT_EQ(names.join(u' '), QStringLiteral("knob one rect two"));
    // The object is neither made anew nor let go, and stacks on top.
    EXPECT_EQ(workArea.selected(), moved);
    EXPECT_EQ(value(itemTag(moved), "Name"), QStringLiteral("two"));
    // The z value is its index among all six children, the deleted one included, so 5.
    EXPECT_EQ(moved->zValue(), editor.document().childCount() - 1);
}

// Adding, stacking, deleting and saving, and their undo and redo, remake no
// object whose element stayed as it was, and the selection stays.
TEST_F(WorkArea, ChangesOfThePagesStructureKeepTheObjectsAndTheSelection) {
    // Removed through the editor rather than the work area, before any of the steps.
    editor.deleteObjects({object(4)});
    // Pointers are taken now, and every step must keep these same objects shown.
    const QList<QGraphicsObject *> kept{object(1), object(2), object(3), object(5)};
    QGraphicsObject *chosen = object(3);
    workArea.select(chosen);
    ObjectAdder adder(editor);
    QUndoStack &history = editor.edits().undoStack();
    const struct {
        const char *what;
        std::function<void()> act;
    } steps[] = {
        {"add",
         [&] {
             // Adds a picture button from the fixture's image at 1,1.
             adder.addImageButton(project.path(QStringLiteral("res/b.png")), {1, 1});
         }},
        {"stack", [&] { workArea.changeZOrder(ZOrder::Bottom); }},
        {"undo stack", [&] { history.undo(); }},
        {"undo add", [&] { history.undo(); }},
        {"redo add", [&] { history.redo(); }},
        {"redo stack", [&] { history.redo(); }},
        {"save", [&] { editor.save(); }},
        {"undo save", [&] { history.undo(); }},
    };
    for (const auto &step : steps) {
        step.act();
        const QList<QGraphicsItem *> shown = editor.surface().objects();
        for (QGraphicsObject *object : kept) {
            ASSERT_TRUE(shown.contains(object)) << step.what;
            // Only objects placed directly on the main work area are checked for z, which must
            // equal their current index.
            if (object->parentItem() == editor.surface().MainWorkArea())
                EXPECT_EQ(object->zValue(), itemTag(object)) << step.what;
        }
        EXPECT_EQ(workArea.selected(), chosen) << step.what;
        // The tag is read anew at each step, so this shows the selected object's tag keeping up
        // with its element's index.
        EXPECT_EQ(value(itemTag(chosen), "Name"), QStringLiteral("one")) << step.what;
    }
    // After the redone stack to the bottom, label one sits at index 1.
    EXPECT_EQ(itemTag(chosen), 1);
}

// A gesture's result goes into the page, and the objects show the page: a
// drag to a fraction of a pixel shows the whole pixel written, and a group
// stays chosen through its objects being made anew.
TEST_F(WorkArea, MovedObjectsShowWhatThePageHoldsAndStayChosen) {
    workArea.select(object(1));
    // The delta (30.6,20.2) gives 40.6 and 40.2. The page holds 41 and 40, and the object shows
    // those whole pixels.
    drag(QPointF(50, 40), QPointF(80.6, 60.2));
    EXPECT_EQ(value(1, "X"), QStringLiteral("41"));
    EXPECT_EQ(object(1)->pos(), QPointF(41, 40));
    // Compared with a fresh lookup, so the selection holds whatever object now stands for element
    // 1.
    EXPECT_EQ(workArea.selected(), object(1));

    // The rectangle 0,380 to 200,480 takes in both labels, at 5,400 and 50,450.
    workArea.selectInRect(QRectF(0, 380, 200, 100), false);
    ASSERT_EQ(workArea.marked().size(), 2);
    workArea.nudge(0, -1);
    EXPECT_EQ(value(3, "Y"), QStringLiteral("399"));
    EXPECT_EQ(object(3)->pos(), QPointF(5, 399));
    const QList<QGraphicsObject *> marked = workArea.marked();
    // Listed in element order, and each label carries its multi-select flag.
    EXPECT_EQ(marked, (QList<QGraphicsObject *>{object(3), object(4)}));
    for (QGraphicsObject *object : marked)
        EXPECT_TRUE(dynamic_cast<TmyLabel *>(object)->isMutiSelect);
    editor.edits().undoStack().undo();
    // Undo puts Y back to 400 and leaves both labels marked.
    EXPECT_EQ(object(3)->pos(), QPointF(5, 400));
    EXPECT_EQ(workArea.marked().size(), 2);
}

TEST_F(WorkArea, NeighboursStopAtBothEnds) {
    workArea.select(object(1));
    // At the bottom a message comes back and the selection stays on element 1.
    EXPECT_EQ(workArea.selectNeighbour(-1), QString::fromUtf8("已经是最底一层对象!"));
    EXPECT_EQ(itemTag(workArea.selected()), 1);
    // A step up selects element 2, and the message holds its position 2 and the count 5.
    EXPECT_EQ(workArea.selectNeighbour(1), QString::fromUtf8("第 2 层，共 5 层"));
    EXPECT_EQ(itemTag(workArea.selected()), 2);
    workArea.select(object(5));
    EXPECT_EQ(workArea.selectNeighbour(1), QString::fromUtf8("已经是最顶一层对象!"));
    EXPECT_EQ(itemTag(workArea.selected()), 5);
}

TEST_F(WorkArea, GesturesWithoutASelectionOrAPageDoNothing) {
    // Nothing is selected, so none of these gestures may add an undo step.
    workArea.nudge(1, 1);
    workArea.padClick(PadButton::TopLeft);
    workArea.alignTops();
    workArea.centreHorizontally();
    workArea.restoreSize();
    workArea.changeZOrder(ZOrder::Top);
    workArea.deleteSelection();
    EXPECT_EQ(editor.edits().undoStack().count(), 0);
    editor.CloseProject();
    // With the project closed there is no page, and an empty string comes back.
    EXPECT_EQ(workArea.selectNeighbour(1), QString());
    // The file still matches the bytes read before opening.
    EXPECT_EQ(contentsOf(file), original);
}

TEST_F(WorkArea, UndoingEverythingAfterASaveGivesThePageAsOpened) {
    workArea.select(object(1));
    // Steps before and after a save: the save writes the move and the deletion, and the later
    // steps change the page again.
    drag(QPointF(50, 40), QPointF(90, 90));
    workArea.select(object(4));
    workArea.deleteSelection();
    editor.save();
    workArea.select(object(2));
    workArea.padClick(PadButton::Centre);
    workArea.select(object(3));
    workArea.changeZOrder(ZOrder::Bottom);
    EXPECT_NE(contentsOf(file), original);

    // Undo runs back across the save as well.
    while (editor.edits().undoStack().canUndo())
        editor.edits().undoStack().undo();
    // Saving the fully undone page must write back the very bytes the fixture wrote.
    editor.save();
    EXPECT_EQ(contentsOf(file), original);
}

} // namespace
