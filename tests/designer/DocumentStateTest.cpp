/*
 * Drives a main window showing a page with two buttons through real mouse and key events. It
 * checks that the title's star, the undo entry's text and the status bar follow each edit, save
 * and undo. DocumentState opens the page, then maps page coordinates to viewport points and finds
 * the undo action and the status label by their text and object name. Each step depends on the one
 * before: a drag, a save, a click and delete, then an undo back to the saved state.
 */
#include "MainFormFixture.h"
#include "ProjectPictures.h"
#include "workspace/DesignView.h"

#include <QAction>
#include <QLabel>
#include <QTest>

namespace {

// Fixture that opens the two-button page and keeps its design view for the mouse helpers.
class DocumentState : public MainForm {
protected:
    studio::TMainForm &open() {
        // Button A covers page x 10 to 110 and y 10 to 50, and B covers x 10 to 110 and y 300 to
        // 340, which the clicks below rely on.
        studio::TMainForm &window = startOnPage(
            "  <Button Name=\"A\" src=\"p.png\" X=\"10\" Y=\"10\" Width=\"100\" Height=\"40\"/>\n"
            "  <Button Name=\"B\" src=\"p.png\" X=\"10\" Y=\"300\" Width=\"100\" "
            "Height=\"40\"/>\n");
        view = designView();
        return window;
    }

    // Turns a page coordinate into a viewport point, so the events hit the same object whatever
    // the view's scroll or zoom.
    QPoint at(QPointF page) const { return view->mapFromScene(page); }
    QString undoText() const {
        // Finds the undo action by the prefix of its text, since it is looked up by text and not
        // by name.
        for (QAction *action : form->findChildren<QAction *>()) {
            if (action->text().startsWith(QString::fromUtf8("撤销")))
                return action->text();
        }
        return QString();
    }
    QString statusWords() const {
        return form->findChild<QLabel *>(QStringLiteral("StatusWords"))->text();
    }

    studio::DesignView *view = nullptr;
};

TEST_F(DocumentState, TheTitleTheUndoEntriesAndTheStatusBarSayWhatIsGoingOn) {
    studio::TMainForm &window = open();
    const QString saved = window.windowTitle();
    EXPECT_FALSE(saved.endsWith(u'*'));

    // Pressing at (50, 30) grabs A, and releasing at (70, 40) moves it by (20, 10) from (10, 10)
    // to (30, 20), the position the status bar then shows.
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at({50, 30}));
    QTest::mouseMove(view->viewport(), at({60, 30}));
    QTest::mouseMove(view->viewport(), at({70, 40}));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at({70, 40}));
    EXPECT_EQ(window.windowTitle(), saved + u'*');
    EXPECT_EQ(undoText(), QString::fromUtf8("撤销 移动 A"));
    EXPECT_EQ(statusWords(),
              QString::fromUtf8("位置 X 30, Y 20  ·  大小 100 × 40  ·  已选中 1 个对象"));

    // Ctrl+S saves, so the title loses its star again.
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(window.windowTitle(), saved);

    // The click at (50, 320) falls inside B, selecting it for the Delete key.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at({50, 320}));
    // The view is given focus so that the Delete key goes to it and not to the window.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(window.windowTitle(), saved + u'*');
    EXPECT_EQ(undoText(), QString::fromUtf8("撤销 删除 B"));
    // After a delete, the status bar counts the unsaved deletions instead of showing the
    // selection.
    EXPECT_EQ(statusWords(), QString::fromUtf8("1 个删除尚未保存"));

    // Undoing back to what was saved leaves nothing unsaved.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.windowTitle(), saved);
}

} // namespace
