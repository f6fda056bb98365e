/*
 * Tests where the main window opens compared with where it was closed and with the available
 * screens, and the File > Revert command with its question box. The placement is tested through
 * the real window and through placeOnScreens. Helpers drive the window as a user does: they bring
 * it to the front, quit with Ctrl+Q, click menus with the mouse, and answer message boxes from a
 * timer while the box runs its own event loop. After each case, form.reset() destroys the window
 * so start() builds a new one from the stored configuration.
 */
#include "MainFormFixture.h"
#include "app/WindowDialogs.h"
#include "app/WindowPlacement.h"
#include "workspace/DesignView.h"

#include "FileBytes.h"
#include "ProjectPictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

namespace {

// Formats a rectangle as "WxH at (x, y)" for failure messages.
std::string shown(const QRect &rect) {
    return QStringLiteral("%1x%2 at (%3, %4)")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y())
        .toStdString();
}

// Brings the window to the front, as the user sees it.
void showInFront(QWidget &window) {
    window.show();
    window.activateWindow();
    // A failed ASSERT here returns from this helper only; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Ctrl+Q, as the user closes the designer.
void quitWithKeys(QWidget &window) {
    showInFront(window);
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    // Ctrl+Q must hide the window; closing is also what writes the configuration.
    ASSERT_FALSE(window.isVisible());
}

TEST_F(MainForm, TheWindowReopensExactlyWhereItWasClosed) {
    const QRect placed(37, 52, 700, 640);
    {
        studio::TMainForm &window = start();
        showInFront(window);
        window.move(placed.topLeft());
        window.resize(placed.size());
        quitWithKeys(window);
    }
    // Reopening three times checks that each close writes back the same placement, so the window
    // does not drift.
    for (int reopened = 1; reopened <= 3; ++reopened) {
        studio::TMainForm &window = start();
        showInFront(window);
        EXPECT_EQ(QRect(window.pos(), window.size()), placed)
            << "start " << reopened << ": " << shown(QRect(window.pos(), window.size()));
        quitWithKeys(window);
    }
}

// Stored by a window on screens that are no longer there, or larger than
// the screen now: the window opens wholly on the primary screen.
TEST_F(MainForm, AWindowStoredOffTheScreensOpensOnThePrimaryScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char *where;
        QByteArray stored;
        QSize size;
    } cases[] = {
        {"on a screen to the right and below that is gone", "x=3000\r\ny=2000\r\nw=700\r\nh=640",
         QSize(700, 640)},
        {"reaching beyond the right edge", "x=500\r\ny=100\r\nw=700\r\nh=640", QSize(700, 640)},
        {"larger than the screen", "x=0\r\ny=0\r\nw=3000\r\nh=2000", QSize()},
    };
    for (const auto &c : cases) {
        // Only the position section is stored, so every other setting keeps its default.
        config("[position]\r\n" + c.stored + "\r\n");
        studio::TMainForm &window = start();
        showInFront(window);
        // frame is the window-frame size; a window larger than the screen is expected to open as
        // the available size minus this frame.
        const QSize frame = window.frameGeometry().size() - window.size();
        EXPECT_TRUE(screen.contains(window.frameGeometry()))
            << c.where << ": " << shown(window.frameGeometry());
        EXPECT_EQ(window.size(), c.size.isValid() ? c.size : screen.size() - frame)
            << c.where << ": " << shown(window.geometry());
        quitWithKeys(window);
        form.reset();
    }
}

// Beside and above the primary screen, as screens of other sizes can be.
TEST(WindowPlacement, AWindowWhollyOnTheScreensStaysAndAnyOtherComesOntoThePrimary) {
    // Traced through the cases: a gone screen's x 2000 becomes 1920 - 1012 = 908; y 600 with
    // height 835 ends at 1435 past 1040, so y becomes 1040 - 835 = 205; y -400 becomes 0; a
    // rectangle larger than the primary becomes the primary itself.
    const QRect primary(0, 0, 1920, 1040);
    const QRect right(1920, -100, 1280, 1100);
    const struct {
        const char *where;
        QRect stored;
        QList<QRect> screens;
        QRect placed;
    } cases[] = {
        {"on the primary", {100, 80, 1012, 835}, {primary, right}, {100, 80, 1012, 835}},
        {"on the screen beside", {2000, -80, 1012, 835}, {primary, right}, {2000, -80, 1012, 835}},
        {"across both", {1500, 100, 1012, 835}, {primary, right}, {1500, 100, 1012, 835}},
        {"on the screen beside, now gone", {2000, 50, 1012, 835}, {primary}, {908, 50, 1012, 835}},
        {"above both", {300, -400, 1012, 835}, {primary, right}, {300, 0, 1012, 835}},
        {"under the task bar", {300, 600, 1012, 835}, {primary}, {300, 205, 1012, 835}},
        {"larger than the primary", {2000, 50, 2400, 1600}, {primary}, primary},
    };
    for (const auto &c : cases) {
        const QRect placed = studio::placeOnScreens(c.stored, c.screens, primary);
        EXPECT_EQ(placed, c.placed) << c.where << ": " << shown(placed);
    }
}

// Answers the question box the window shows next, once it is in front,
// with a click on one of its buttons, and notes the question.
class QuestionAnswer {
public:
    // A 10 ms timer looks for the active modal message box. Only once the box is the active window
    // does it stop the timer, note the box's text and click the wanted button. It must be made
    // before the box opens, because the box blocks in its own loop.
    explicit QuestionAnswer(QMessageBox::StandardButton button) {
        QObject::connect(&m_look, &QTimer::timeout, [this, button] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow())
                return;
            m_look.stop();
            question = box->text();
            QTest::mouseClick(static_cast<QWidget *>(box->button(button)), Qt::LeftButton);
        });
        m_look.start(10);
    }

    QString question;

private:
    QTimer m_look;
};

// Chooses a command of a menu of the menu bar with the mouse; false when
// there is no such command.
bool chooseFromMenu(QMenuBar &bar, const QString &menuTitle, const QString &command) {
    for (QAction *menuAction : bar.actions()) {
        if (menuAction->text() != menuTitle || !menuAction->menu())
            continue;
        // Clicks the menu's title to open it and waits until the menu is shown. When no command
        // matches, the menu is closed and any other menu with the same title is tried.
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier,
                          bar.actionGeometry(menuAction).center());
        QMenu *menu = menuAction->menu();
        if (!QTest::qWaitForWindowExposed(menu))
            return false;
        for (QAction *action : menu->actions()) {
            if (action->text() == command) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(action).center());
                return true;
            }
        }
        menu->close();
    }
    return false;
}

// "文件" > "还原" takes the page back to its file after a question; the
// question itself saves nothing, and closing saves what is left.
TEST_F(MainForm, RevertTakesThePageBackToItsFileOnlyWhenTheUserSaysYes) {
    const struct {
        QMessageBox::StandardButton answer;
        bool reverted;
    } cases[] = {{QMessageBox::Yes, true}, {QMessageBox::No, false}};
    for (const auto &c : cases) {
        // The page is written again for each case, so the No case starts from the same file.
        install.write(QStringLiteral("projects/p/index.ui"),
                      pageXml("  <Button Name=\"a\" src=\"p.png\" X=\"100\" Y=\"100\" "
                              "Width=\"200\" Height=\"100\"/>\n"));
        writePicture(root + "res/p.png", QSize(20, 10));
        const std::string opened = contentsOf(root + "index.ui").toStdString();
        // LastPath points at the project, so start() opens its index.ui.
        config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
        studio::TMainForm &window = start();
        // The question box the user answers, as the window asks it.
        window.dialogs().askYesNo = studio::windowDialogs(&window, nullptr).askYesNo;
        showInFront(window);
        auto *view = window.findChild<studio::DesignView *>(QStringLiteral("MainFramedScrollBox"));
        // Move a and delete it, without saving.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(QPointF(150, 150)));
        view->setFocus();
        // Shift+Right moves a and Delete removes it, which leaves one deleted item.
        QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(view, Qt::Key_Delete);
        ASSERT_EQ(window.editor().delItemsCount(), 1);

        // Made before the menu command, since the question box blocks until it is answered.
        const QuestionAnswer answer(c.answer);
        ASSERT_TRUE(
            chooseFromMenu(*window.menuBar(), QStringLiteral("文件"), QStringLiteral("还原")));
        EXPECT_EQ(answer.question, QStringLiteral("放弃本页未保存的修改，还原为已保存的文件？"));
        QUndoStack &history = window.editor().edits().undoStack();
        if (c.reverted) {
            // After Yes the file is as opened, no item is deleted and the undo history is empty.
            EXPECT_EQ(contentsOf(root + "index.ui").toStdString(), opened)
                << "the question saved the edits";
            EXPECT_EQ(window.editor().delItemsCount(), 0);
            EXPECT_EQ(history.count(), 0);
        } else {
            EXPECT_EQ(window.editor().delItemsCount(), 1);
            EXPECT_TRUE(history.canUndo());
        }

        // Quitting saves what is left: after No the saved page no longer holds a.
        quitWithKeys(window);
        const std::string closed = contentsOf(root + "index.ui").toStdString();
        if (c.reverted)
            EXPECT_EQ(closed, opened);
        else
            EXPECT_EQ(closed.find("Name=\"a\""), std::string::npos) << closed;
        form.reset();
    }
}

} // namespace
