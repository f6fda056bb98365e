/*
 * Drives a real PageSurface with QTest mouse events on pages loaded into a PageRuntime and records
 * what its ActionDispatcher emits. The fixture writes three pictures, fits each built page to the
 * surface, and turns the SendTCP, LoadUI and RunScriptbyNewThread signals into prefixed strings in
 * seen, so each test compares one list in order. load wraps object XML in a 1280 x 720 page.
 * Two-state buttons and switches keep their state in store, which the tests read back and which
 * survives a page reload.
 */
#include "runtime/PageRuntime.h"
#include "runtime/PageSurface.h"
#include "runtime/TmyImage.h"
#include "runtime/TrichSwitch.h"
#include "store/KeyValueStore.h"

#include "TempFolder.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsProxyWidget>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A real view showing a 1280 x 720 page at scale 1, driven with mouse events,
// recording everything the dispatcher hands on.
class TouchFixture : public ::testing::Test {
protected:
    // runtime draws on the surface's main work area and keeps state in store, so both are declared
    // before runtime.
    TouchFixture() : runtime(surface.MainWorkArea(), store) {
        QDir().mkpath(project.path(QStringLiteral("res")));
        QImage picture(100, 40, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        // A 100 x 40 picture, so a click at (150, 120) hits a button placed at (100, 100).
        picture.save(project.path(QStringLiteral("res/b.png")));
        QImage track(300, 20, QImage::Format_ARGB32);
        track.fill(Qt::gray);
        track.save(project.path(QStringLiteral("res/track.png")));
        QImage knob(100, 100, QImage::Format_ARGB32);
        knob.fill(Qt::white);
        knob.save(project.path(QStringLiteral("res/knob.png")));

        runtime.setProjectRoot(project.path() + QLatin1Char('/'));
        // Fits each built page to the surface as soon as the builder asks.
        QObject::connect(&runtime.pages().builder(), &PageBuilder::fitRequested,
                         [this](const page::PageSettings &settings, const QString &background) {
                             surface.fitPage(settings, background, true);
                         });
        ActionDispatcher &dispatcher = runtime.dispatcher();
        QObject::connect(&dispatcher, &ActionDispatcher::SendTCP,
                         [this](const QString &m) { seen << QStringLiteral("tcp: ") + m; });
        QObject::connect(&dispatcher, &ActionDispatcher::LoadUI, [this](const QString &path) {
            seen << QStringLiteral("page: ") + QFileInfo(path).fileName();
        });
        QObject::connect(&dispatcher, &ActionDispatcher::RunScriptbyNewThread,
                         [this](const QString &code, const QString &para) {
                             seen << QStringLiteral("script: ") + code + QStringLiteral(" | ") +
                                         para;
                         });
        // Never appears on screen, yet is laid out and receives events.
        surface.setAttribute(Qt::WA_DontShowOnScreen);
        surface.resize(1280, 720);
        surface.show();
        // Lets the shown view settle before the first event.
        QApplication::processEvents();
    }

    // The default settings carry tag="4". The same XML is also saved as page2.ui, so a NextUI
    // switch finds a page.
    void load(const QByteArray &objects, const QByteArray &settings = "tag=\"4\"") {
        const QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data><setting "
                               "Width=\"1280\" Height=\"720\" Stretch=\"False\" " +
                               settings + "/>" + objects + "</data>";
        runtime.pages().LoadUI(project.write(QStringLiteral("p.ui"), xml));
        project.write(QStringLiteral("page2.ui"), xml);
        QApplication::processEvents();
    }

    QWidget *viewport() { return surface.viewport(); }
    // Viewport coordinates equal page coordinates, because the page is shown at scale 1.
    void press(QPoint at) { QTest::mousePress(viewport(), Qt::LeftButton, {}, at); }
    void move(QPoint to) { QTest::mouseMove(viewport(), to); }
    void release(QPoint at) { QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at); }
    void click(QPoint at) {
        press(at);
        release(at);
    }
    // Looks up an object by name in the page pool; returns null if it is missing or of another
    // type.
    template <class T> T *object(const char *name) {
        return qobject_cast<T *>(runtime.pages().pool().find(QString::fromLatin1(name)));
    }

    TempFolder project;
    KeyValueStore store;
    PageSurface surface;
    PageRuntime runtime;
    QStringList seen;
};

TEST_F(TouchFixture, APushButtonLooksPressedAndSendsItsTaskOnRelease) {
    // Alpha2="40" makes the pressed button 0.4 opaque.
    load("<Button src=\"b.png\" X=\"100\" Y=\"100\" Alpha2=\"40\" Task=\"lamp.tsk\"/>");
    press(QPoint(150, 120));
    EXPECT_DOUBLE_EQ(object<TmyImage>("IMG_1")->opacity(), 0.4);
    EXPECT_TRUE(seen.isEmpty());
    release(QPoint(150, 120));
    EXPECT_DOUBLE_EQ(object<TmyImage>("IMG_1")->opacity(), 1.0);
    // The task goes out only on release, with an empty val.
    EXPECT_EQ(seen, QStringList{QStringLiteral("tcp: lamp.tsk?val=")});
}

TEST_F(TouchFixture, ATwoStateButtonSendsItsOnAndOffTasksAndRemembersItsState) {
    load("<Button src=\"b.png\" X=\"100\" Y=\"100\" type=\"2\" Name=\"Fan\" Task=\"fan.tsk\" "
         "onDown=\"fan.tsk?s=[Val]\"/>"
         "<Button src=\"b.png\" X=\"300\" Y=\"100\" type=\"2\" Task=\"quiet.tsk\"/>");
    // The first click turns the button on and sends onDown with [Val] replaced by 1; the second
    // turns it off and sends Task with val=0.
    click(QPoint(150, 120));
    click(QPoint(150, 120));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("tcp: fan.tsk?s=1&bt=2&name=Fan"),
                                 QStringLiteral("tcp: fan.tsk?val=0&bt=2&name=Fan")}));
    // The first button's state is stored under "41" and the second's under "42".
    EXPECT_EQ(store.value(QStringLiteral("41")), QStringLiteral("0"));

    seen.clear();
    click(QPoint(350, 120));
    // The second button has no onDown, so turning it on sends nothing, yet its state is still
    // stored.
    EXPECT_TRUE(seen.isEmpty()) << "turning on with no onDown sends nothing";
    EXPECT_EQ(store.value(QStringLiteral("42")), QStringLiteral("1"));

    load("<Button src=\"b.png\" X=\"100\" Y=\"100\" type=\"2\"/>"
         "<Button src=\"b.png\" X=\"300\" Y=\"100\" type=\"2\" Alpha=\"100\" Alpha2=\"30\"/>");
    // After the reload the second button is down again, because the store holds "1" for it.
    EXPECT_TRUE(object<TmyImage>("IMG_2")->isDown) << "the state comes back with the page";
}

TEST_F(TouchFixture, LocalCodeRunsOnlyFromItsMinimumLength) {
    // "_ENG=1;" alone runs no script; "_ENG=1;x=1" runs with the button's Task as its parameter,
    // before the task is sent.
    load("<Button src=\"b.png\" X=\"100\" Y=\"100\" Task=\"a.tsk\" LocTask=\"_ENG=1;\"/>"
         "<Button src=\"b.png\" X=\"300\" Y=\"100\" Task=\"b.tsk\" LocTask=\"_ENG=1;x=1\"/>");
    click(QPoint(150, 120));
    click(QPoint(350, 120));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("tcp: a.tsk?val="),
                                 QStringLiteral("script: _ENG=1;x=1 | b.tsk"),
                                 QStringLiteral("tcp: b.tsk?val=")}));
}

TEST_F(TouchFixture, ThePageSwitchOfAMultiActionComesAfterItsTask) {
    // isMutiTask with NextUI sends the task first and then switches to page2.ui.
    load("<Button src=\"b.png\" X=\"100\" Y=\"100\" Task=\"x.tsk\" isMutiTask=\"true\" "
         "NextUI=\"page2.ui\"/>");
    click(QPoint(150, 120));
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("tcp: x.tsk?val="), QStringLiteral("page: page2.ui")}));
    EXPECT_TRUE(runtime.pages().CurrentUIPage().endsWith(QLatin1String("page2.ui")));
}

TEST_F(TouchFixture, OneMemberOfAGroupIsOnAtATime) {
    load("<Button src=\"b.png\" X=\"100\" Y=\"100\" type=\"2\" Tag=\"g\" Alpha=\"100\" "
         "Alpha2=\"50\"/>"
         "<Button src=\"b.png\" X=\"300\" Y=\"100\" type=\"2\" Tag=\"g\" Alpha=\"100\" "
         "Alpha2=\"50\"/>");
    // Both buttons share Tag "g": turning the second on turns the first off.
    click(QPoint(150, 120));
    click(QPoint(350, 120));
    EXPECT_FALSE(object<TmyImage>("IMG_1")->isDown);
    EXPECT_TRUE(object<TmyImage>("IMG_2")->isDown);
    click(QPoint(350, 120));
    EXPECT_TRUE(object<TmyImage>("IMG_2")->isDown) << "pressing the on member keeps it on";
}

TEST_F(TouchFixture, SlidingOffAButtonCancelsItsRelease) {
    load("<Button src=\"b.png\" X=\"100\" Y=\"100\" Task=\"lamp.tsk\"/>");
    press(QPoint(150, 120));
    // Sliding off the button restores its opacity, and the release then sends nothing.
    move(QPoint(400, 400));
    EXPECT_DOUBLE_EQ(object<TmyImage>("IMG_1")->opacity(), 1.0);
    release(QPoint(400, 400));
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(TouchFixture, DraggingASliderReportsItsValueAndReleaseSendsTheTask) {
    // A slider of type 4 whose BG track is placed at (100, 300). The 20 x 20 thumb is IMG_2.
    load("<Button src=\"b.png\" type=\"4\" Name=\"Vol\" Task=\"vol.tsk\" onChange=\"vol.tsk\" "
         "Width=\"20\" Height=\"20\"><BG src=\"track.png\" X=\"100\" Y=\"300\"/></Button>");
    press(QPoint(110, 310));
    move(QPoint(150, 310));
    move(QPoint(150, 310));
    release(QPoint(150, 310));
    TmyImage *thumb = object<TmyImage>("IMG_2");
    ASSERT_TRUE(thumb);
    // The finger moved 40 px from its press point (110 to 150), and the thumb moved by the same
    // amount.
    EXPECT_EQ(thumb->pos().x(), 40);
    // Two equal moves produce one report, so only the drag report and the release task are
    // expected.
    ASSERT_EQ(seen.size(), 2) << ::testing::PrintToString(seen);
    // During the drag, onChange is sent wrapped in carriage returns; on release, Task is sent with
    // the same values.
    EXPECT_EQ(
        seen.at(0),
        QStringLiteral("tcp: \rvol.tsk?val=14&x=40.0000&y=0.0000&ag=0.00&bt=4&ori=1&name=Vol\r"));
    EXPECT_EQ(seen.at(1),
              QStringLiteral("tcp: vol.tsk?val=14&x=40.0000&y=0.0000&ag=0.00&bt=4&ori=1&name=Vol"));
}

TEST_F(TouchFixture, DrawnButtonsAndSwitchesActOnRelease) {
    // The richRect of type 1 sends its own name as val. The richSwitch sends onDown with val=1
    // when turned on and Task with val=0 when turned off.
    load("<richRect X=\"100\" Y=\"100\" Width=\"100\" Height=\"50\" type=\"1\" Task=\"r.tsk\"/>"
         "<richSwitch X=\"300\" Y=\"100\" Width=\"100\" Height=\"40\" Name=\"Pump\" "
         "Task=\"pump_off.tsk\" onDown=\"pump_on.tsk\"/>");
    click(QPoint(150, 120));
    click(QPoint(350, 120));
    click(QPoint(350, 120));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("tcp: r.tsk?val=RichRect1"),
                                 QStringLiteral("tcp: pump_on.tsk?val=1&bt=0&name=Pump"),
                                 QStringLiteral("tcp: pump_off.tsk?val=0&bt=0&name=Pump")}));
    // The switch's state, off after the two clicks, is stored under "42".
    EXPECT_EQ(store.value(QStringLiteral("42")), QStringLiteral("0"));
}

TEST_F(TouchFixture, StandardControlsSendTheirValueUnlessTheProgramChangesThem) {
    load("<CheckBox X=\"100\" Y=\"100\" Width=\"100\" Height=\"30\" Name=\"Auto\" "
         "Task=\"auto.tsk?on=[Val]&amp;by=@SenderName\"/>");
    auto *proxy = object<QGraphicsProxyWidget>("CheckBox_1");
    ASSERT_TRUE(proxy);
    // The program sets the checkbox to 1 without sending anything. The click turns it to 0, which
    // is sent with [Val] and @SenderName replaced.
    runtime.operations().UpdateUI(QStringLiteral("Auto"), QString(), 1, -1);
    EXPECT_TRUE(seen.isEmpty());
    click(QPoint(110, 115));
    EXPECT_EQ(seen, QStringList{QStringLiteral("tcp: auto.tsk?on=0&by=CheckBox_1")});
}

TEST_F(TouchFixture, TouchingThePageBackgroundRunsItsStyleCode) {
    // An empty page with FlashStyle set. Touching the background runs that code on engine 2 with
    // the touch point as mouse_x and mouse_y, and with IMG_BGBG as the parameter.
    load("", "FlashStyle=\"flash(1)\"");
    click(QPoint(640, 360));
    EXPECT_EQ(seen, QStringList{QStringLiteral(
                        "script: _ENG=2; require(\"style\"); mouse_x=640; mouse_y=360;flash(1) | "
                        "IMG_BGBG")});
}

} // namespace

namespace {

// A knob of type 3 turning up to 300 degrees. It is a 100 x 100 picture at (500, 200), so its
// centre is (550, 250).
TEST_F(TouchFixture, AKnobFollowsTheFingerAroundItsCentreAndStopsAtItsEnds) {
    load("<Button src=\"knob.png\" X=\"500\" Y=\"200\" type=\"3\" MaxAngel=\"300\" Name=\"Vol\" "
         "Task=\"vol.tsk\"/>");
    TmyImage *knob = object<TmyImage>("IMG_1");
    const QPointF centre(550, 250);
    // Clockwise on screen from straight down.
    auto at = [&centre](double degrees) {
        const double a = degrees * M_PI / 180;
        // The point lies 40 px from the centre: at(0) is (550, 290) and at(90) is (510, 250).
        return (centre + QPointF(-40 * std::sin(a), 40 * std::cos(a))).toPoint();
    };
    auto turn = [&](int from, int to) {
        press(at(from));
        // Moves in one-degree steps so the knob can follow the finger.
        for (int d = from; d != to;) {
            d += from < to ? 1 : -1;
            move(at(d));
        }
        release(at(to));
    };
    turn(0, 90);
    EXPECT_NEAR(knob->rotation(), 90, 1.5);
    // 90 of the 300 degrees gives a Percent of 30.
    EXPECT_EQ(knob->Percent, 30);
    turn(90, 60);
    EXPECT_NEAR(knob->rotation(), 60, 1.5);
    // The finger passes 300 on its way to 340, and the knob stops at 300.
    turn(60, 340);
    EXPECT_NEAR(knob->rotation(), 300, 1.5) << "stops at the end";
    turn(340, 300);
    // Moving the finger back 40 degrees, from 340 to 300, turns the knob back by 40 from where it
    // stopped, to 260 rather than 300.
    EXPECT_NEAR(knob->rotation(), 260, 1.5) << "and turns back from where the finger is";
    // The last report carries val=87, about 260 of 300, and the knob's own rotation printed with
    // two decimals.
    EXPECT_EQ(seen.last(), QStringLiteral("tcp: vol.tsk?val=87&x=500.0000&y=200.0000&ag=") +
                               QString::asprintf("%0.2f", knob->rotation()) +
                               QStringLiteral("&bt=3&name=Vol"));
}

} // namespace
