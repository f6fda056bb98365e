#include "MainFormFixture.h"
#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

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
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Ctrl+Q, as the user closes the designer.
void quitWithKeys(QWidget &window) {
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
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
        config("[position]\r\n" + c.stored + "\r\n");
        studio::TMainForm &window = start();
        showInFront(window);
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

} // namespace
