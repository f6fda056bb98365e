/*
 * Tests ObjectOperations, through which reports and scripts find page objects by name and read or
 * change their values, pictures, geometry, visibility, drawing order and enabled state. The
 * fixture builds a scene with a 1280 by 720 work area and writes three pictures and a page into a
 * scratch project. It loads the page with a PageLoader and gives ObjectOperations the loader's
 * pool, a SystemChange flag and the area. A status-line text outside the page is reachable only
 * through the fallback lookup, so tests can tell page objects from window objects.
 */
#include "runtime/ObjectOperations.h"
#include "runtime/ImageButtons.h"
#include "runtime/ObjectValues.h"
#include "runtime/PageLoader.h"
#include "runtime/PageSurface.h"
#include "runtime/SystemChange.h"
#include "runtime/TextObject.h"
#include "runtime/TmyImage.h"
#include "runtime/TrichRect.h"
#include "runtime/TrichSwitch.h"

#include "Fixture.h"
#include "TempFolder.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// One page of every kind that takes a value, shown from a project folder,
// plus a status line text that only the window's own lookup finds.
class ObjectOperationsTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so area exists before loader and ops, and ops gets
    // the loader's pool and the same area. Both then need the project root with a trailing slash
    // before the page is loaded.
    ObjectOperationsTest() : loader(area), ops(loader.pool(), systemChange, area) {
        // The scene takes ownership of area and tips, so neither is deleted by hand.
        scene.addItem(area);
        area->setSize(QSizeF(1280, 720));
        scene.addItem(tips);
        tips->setObjectName(QStringLiteral("SystemLabelTips"));
        const QString root = project.path() + QLatin1Char('/');
        loader.setProjectRoot(root);
        ops.setProjectRoot(root);
        // The fallback answers only for the tips object's name, so findObject reaches it while
        // page lookups such as namedObject do not.
        ops.setFallback([this](const QString &name) -> QGraphicsObject * {
            return name == tips->objectName() ? tips : nullptr;
        });
        // res must exist before the pictures are saved into it, and the page is loaded last, once
        // its pictures are on disk.
        QDir().mkpath(project.path(QStringLiteral("res")));
        picture(QStringLiteral("b.png"), QSize(100, 40));
        picture(QStringLiteral("track.png"), QSize(300, 20));
        picture(QStringLiteral("other.png"), QSize(30, 30));
        loader.LoadUI(project.write(QStringLiteral("a.ui"),
                                    fixture(QStringLiteral("object-operations/a.ui"))));
    }

    void picture(const QString &name, QSize size) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        image.save(project.path(QStringLiteral("res/")) + name);
    }

    // Looks up through findObject, so the fallback applies; gives null when the object is missing
    // or of another type.
    template <class T> T *object(const char *name) {
        return qobject_cast<T *>(ops.findObject(QString::fromUtf8(name)));
    }
    // For controls hosted in a proxy; the proxy is dereferenced without a check, so it serves only
    // names that exist as proxies.
    template <class W> W *widget(const char *name) {
        return qobject_cast<W *>(object<QGraphicsProxyWidget>(name)->widget());
    }
    // Position in the pool's list of the object with that component name, or -1, in the same
    // numbering GetNamedObjID returns.
    int poolIndex(const char *componentName) {
        const auto &all = loader.pool().AllObjects();
        const auto found = std::find(all.begin(), all.end(),
                                     loader.pool().find(QString::fromLatin1(componentName)));
        return found == all.end() ? -1 : int(found - all.begin());
    }
    // Builds the rectangle from GetObjPositionWH ids 1 to 4, read here as x, y, width and height.
    QRectF bounds(const QString &name) {
        return QRectF(ops.GetObjPositionWH(name, 1), ops.GetObjPositionWH(name, 2),
                      ops.GetObjPositionWH(name, 3), ops.GetObjPositionWH(name, 4));
    }

    TempFolder project;
    QGraphicsScene scene;
    WorkAreaItem *area = new WorkAreaItem;
    TextObject *tips = new TextObject;
    SystemChange systemChange;
    PageLoader loader;
    ObjectOperations ops;
};

// User names match in any case and resolve to the component's pool index, including Knob.bg.
// Component names match only exactly, so img_2 fails, and empty or unknown names give -1.
// GetNamedObjIDByRealName takes only component names. The status-line text is found by findObject
// but not by namedObject.
TEST_F(ObjectOperationsTest, NamesResolveByUserNameInAnyCaseOrByExactComponentName) {
    struct Case {
        const char *name;
        const char *component;
    };
    const Case cases[] = {
        {"lamp1", "IMG_1"}, {"LAMP1", "IMG_1"}, {"IMG_2", "IMG_2"},  {"Knob.bg", "IMG_4"},
        {"img_2", nullptr}, {"", nullptr},      {"Nobody", nullptr},
    };
    for (const Case &c : cases) {
        const int expected = c.component ? poolIndex(c.component) : -1;
        EXPECT_EQ(ops.GetNamedObjID(QString::fromLatin1(c.name)), expected) << c.name;
    }
    EXPECT_EQ(ops.GetNamedObjIDByRealName(QStringLiteral("IMG_3")), poolIndex("IMG_3"));
    EXPECT_EQ(ops.GetNamedObjIDByRealName(QStringLiteral("Lamp1")), -1);
    EXPECT_EQ(ops.namedObject(QStringLiteral("SystemLabelTips")), nullptr);
    EXPECT_EQ(ops.findObject(QStringLiteral("SystemLabelTips")), tips);
}

TEST_F(ObjectOperationsTest, AStateReportReachesPicturesTextsAndTheStatusLine) {
    // Updating lamp1 with alpha 40 sets the linked text TEXT_1 and makes the picture 0.4 opaque,
    // alpha being read as a percentage.
    EXPECT_TRUE(ops.UpdateUI(QStringLiteral("lamp1"), QStringLiteral("on"), 40, -1));
    EXPECT_EQ(object<TextObject>("TEXT_1")->text(), QStringLiteral("on"));
    EXPECT_DOUBLE_EQ(object<TmyImage>("Lamp1")->opacity(), 0.4);

    auto *toggle = object<TmyImage>("Toggle");
    // For Toggle, alpha 100 presses it down with opacity 0.3, and 0 releases it, which
    // GetButtonPara reports with a leading 0.
    EXPECT_TRUE(ops.UpdateUI(QStringLiteral("IMG_2"), QString(), 100, -1));
    EXPECT_TRUE(toggle->isDown);
    EXPECT_DOUBLE_EQ(toggle->opacity(), 0.3);
    EXPECT_TRUE(ops.UpdateUI(QStringLiteral("IMG_2"), QString(), 0, -1));
    EXPECT_TRUE(GetButtonPara(toggle, QStringLiteral("Toggle")).startsWith(u'0'));

    EXPECT_TRUE(ops.UpdateUI(QStringLiteral("SystemLabelTips"), QStringLiteral("busy"), -1, -1));
    EXPECT_EQ(tips->text(), QStringLiteral("busy"));

    // An unknown name returns false.
    EXPECT_FALSE(ops.UpdateUI(QStringLiteral("Nobody"), QStringLiteral("x"), 50, -1));
}

// A level picture keeps alpha only in its first columns: at 40, pixels 0 to 39 stay shown and 40
// onward are cleared. A later 90 recuts from the whole picture, not from the one already cut.
TEST_F(ObjectOperationsTest, ALevelDisplayShowsThePartOfItsPictureThatAReportGives) {
    auto *level = object<TmyImage>("Level");
    ASSERT_TRUE(level);
    const auto shown = [level](int x) { return qAlpha(level->picture().pixel(x, 20)) > 0; };
    EXPECT_TRUE(ops.UpdateUI(QStringLiteral("Level"), QString(), 40, -1));
    EXPECT_EQ(level->Percent, 40);
    EXPECT_DOUBLE_EQ(level->opacity(), 1) << "the alpha is the level, not the opacity";
    EXPECT_TRUE(shown(39));
    EXPECT_FALSE(shown(40));

    EXPECT_TRUE(ops.UpdateUI(QStringLiteral("Level"), QString(), 90, -1));
    EXPECT_TRUE(shown(89)) << "a higher level starts again from the whole picture";
    EXPECT_FALSE(shown(90));
    // The saved button parameters begin with the level, before the first &.
    EXPECT_EQ(GetButtonPara(level, QStringLiteral("Level")).section(u'&', 0, 0),
              QStringLiteral("90"));
}

// A report for Knob.BG sets the opacity of Knob, 0.25 for 25, and leaves the background fully
// opaque.
TEST_F(ObjectOperationsTest, ABackgroundPicturePassesTheReportToThePictureItHolds) {
    auto *background = object<TmyImage>("Knob.BG");
    EXPECT_TRUE(ops.UpdateUI(QStringLiteral("Knob.BG"), QString(), 25, -1));
    EXPECT_DOUBLE_EQ(object<TmyImage>("Knob")->opacity(), 0.25);
    EXPECT_DOUBLE_EQ(background->opacity(), 1.0);
}

// An angle of 5 tenths of a turn gives 180 degrees. With an empty value the page's text Hello
// stays, and alpha 50 gives 0.5 opacity.
TEST_F(ObjectOperationsTest, ATextTurnsByTenthsOfATurnAndKeepsItsTextWhenGivenNone) {
    EXPECT_TRUE(ops.UpdateUI(QStringLiteral("Title"), QString(), 50, 5));
    auto *title = object<TextObject>("Title");
    EXPECT_DOUBLE_EQ(title->rotation(), 180);
    EXPECT_EQ(title->text(), QStringLiteral("Hello"));
    EXPECT_DOUBLE_EQ(title->opacity(), 0.5);
}

// With alpha -1 only text objects take the new value; the lamp's opacity, the toggle's state and
// the slider's 30 all stay.
TEST_F(ObjectOperationsTest, WithoutAnAlphaOnlyTextsChange) {
    widget<QSlider>("Track")->setValue(30);
    const char *names[] = {"Lamp1", "Toggle", "Title", "Track"};
    for (const char *name : names)
        EXPECT_TRUE(ops.UpdateUI(QString::fromLatin1(name), QStringLiteral("new"), -1, -1));

    EXPECT_EQ(object<TextObject>("TEXT_1")->text(), QStringLiteral("new"));
    EXPECT_EQ(object<TextObject>("Title")->text(), QStringLiteral("new"));
    EXPECT_DOUBLE_EQ(object<TmyImage>("Lamp1")->opacity(), 1.0);
    EXPECT_FALSE(object<TmyImage>("Toggle")->isDown);
    EXPECT_EQ(widget<QSlider>("Track")->value(), 30);
}

// A value holding a pair split by | sets both captions, and alpha picks the shown one: 1 is on
// with the first, 0 is off with the second. A value without |, such as 1, keeps the earlier pair.
TEST_F(ObjectOperationsTest, ARichSwitchTakesNewCaptionsOnlyFromAPair) {
    auto *toggle = object<TrichSwitch>("Rs");
    EXPECT_TRUE(ops.UpdateUI(QStringLiteral("Rs"), QStringLiteral("开|关"), 1, -1));
    EXPECT_TRUE(toggle->switch_is_on());
    EXPECT_EQ(toggle->caption(), QStringLiteral("开"));
    EXPECT_TRUE(ops.UpdateUI(QStringLiteral("Rs"), QStringLiteral("1"), 0, -1));
    EXPECT_FALSE(toggle->switch_is_on());
    EXPECT_EQ(toggle->caption(), QStringLiteral("关"));
}

// The slot records the flag inside valueChanged. It must be raised while UpdateUI moves the slider
// and lowered afterwards, including after an update for an unknown name.
TEST_F(ObjectOperationsTest, TheSystemChangeFlagIsRaisedOnlyWhileAReportChangesControls) {
    std::vector<bool> seen;
    QObject::connect(widget<QSlider>("Track"), &QSlider::valueChanged,
                     [&] { seen.push_back(systemChange.isSystemChange()); });
    EXPECT_TRUE(ops.UpdateUI(QStringLiteral("Track"), QString(), 40, -1));
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_FALSE(systemChange.isSystemChange());
    ops.UpdateUI(QStringLiteral("Nobody"), QString(), 40, -1);
    EXPECT_FALSE(systemChange.isSystemChange());
}

// Each row sets a value, then reads it back. Switches and check boxes read 1 or 0, any nonzero
// alpha meaning on. Sliders take alpha, and -1 keeps 40. Edits, spin boxes and dates take the
// text, and a non-number spin reads 0. A rich rectangle keeps its caption when given an empty
// text. Toggle reads 0, while the background picture, the title and the progress bar read empty.
TEST_F(ObjectOperationsTest, ValuesAreSetAndReadByKind) {
    const QString march5 = object_values::dateText(QDate(2024, 3, 5));
    struct Case {
        const char *name;
        QString value;
        int alpha;
        QString expected;
    };
    const Case cases[] = {
        {"Sw", QString(), 1, QStringLiteral("1")},
        {"Sw", QString(), 0, QStringLiteral("0")},
        {"Check", QStringLiteral("x"), 7, QStringLiteral("1")},
        {"Track", QString(), 40, QStringLiteral("40")},
        {"Track", QString(), -1, QStringLiteral("40")},
        {"Ed", QStringLiteral("abc"), 0, QStringLiteral("abc")},
        {"Spin", QStringLiteral("42"), 0, QStringLiteral("42")},
        {"Spin", QStringLiteral("many"), 0, QStringLiteral("0")},
        {"Date", march5, 0, march5},
        {"Rect", QStringLiteral("caption"), 0, QStringLiteral("caption")},
        {"Rect", QString(), 0, QStringLiteral("caption")},
        {"Rs", QStringLiteral("A|B"), 1, QStringLiteral("1")},
        {"Toggle", QStringLiteral("x"), 1, QStringLiteral("0")},
        {"Knob.BG", QStringLiteral("x"), 1, QString()},
        {"Title", QStringLiteral("x"), 1, QString()},
        {"Progress", QString(), 30, QString()},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        ops.SetNamedObjValue(ops.findObject(name), c.value, c.alpha);
        EXPECT_EQ(ops.GetNamedObjValue(name), c.expected) << c.name << " " << c.alpha;
    }
    // The progress bar still took 30, alpha 0 made the rich rectangle fully transparent, and the
    // pair A|B with alpha 1 shows A; the status-line text has no value.
    EXPECT_EQ(widget<QProgressBar>("Progress")->value(), 30);
    EXPECT_DOUBLE_EQ(object<TrichRect>("Rect")->opacity(), 0.0);
    EXPECT_EQ(object<TrichSwitch>("Rs")->caption(), QStringLiteral("A"));
    EXPECT_EQ(ops.GetNamedObjValue(QStringLiteral("SystemLabelTips")), QString());
}

// A date text that does not parse sets today's date.
TEST_F(ObjectOperationsTest, AnUnreadableDateBecomesToday) {
    ops.SetNamedObjValue(ops.findObject(QStringLiteral("Date")), QStringLiteral("soon"), 0);
    EXPECT_EQ(ops.GetNamedObjValue(QStringLiteral("Date")),
              object_values::dateText(QDate::currentDate()));
}

// Each SetObjectValue appends an item. With no current row the value is empty; with row 1 selected
// it joins the row and its text in this fixed form.
TEST_F(ObjectOperationsTest, AListBoxCollectsItemsAndNamesTheSelectedOne) {
    QGraphicsObject *list = ops.findObject(QStringLiteral("List"));
    ops.SetObjectValue(list, QStringLiteral("first"), 0);
    ops.SetObjectValue(list, QStringLiteral("second"), 0);
    EXPECT_EQ(ops.GetObjectValue(list), QString());
    widget<QListWidget>("List")->setCurrentRow(1);
    EXPECT_EQ(ops.GetObjectValue(list), QStringLiteral("TheID:1TheCatpion:second"));
}

TEST_F(ObjectOperationsTest, PositionAndSizeChangeByChangeId) {
    // Every call asks for (50, 60) and 70 x 44 unless a row says otherwise;
    // an empty expectation keeps the original value.
    using Expected = std::optional<double>;
    // The rows show what each id moves: 1 x, 2 y, 3 width, 4 height, 5 position, 6 size, 7 all
    // four, and 8 nothing. Widths or heights of 0.5, 0 and -1 are left alone, so id 7 with width
    // 0.5 still sets x, y and height.
    struct Case {
        int id;
        double w, h;
        Expected x, y, width, height;
    };
    const Case cases[] = {
        {1, 70, 44, 50, {}, {}, {}},  {2, 70, 44, {}, 60, {}, {}}, {3, 70, 44, {}, {}, 70, {}},
        {3, 0, 44, {}, {}, {}, {}},   {4, 70, 44, {}, {}, {}, 44}, {4, 70, -1, {}, {}, {}, {}},
        {5, 70, 44, 50, 60, {}, {}},  {6, 70, 0, {}, {}, 70, {}},  {6, 70, 44, {}, {}, 70, 44},
        {7, 0.5, 44, 50, 60, {}, 44}, {7, 70, 44, 50, 60, 70, 44}, {8, 70, 44, {}, {}, {}, {}},
    };
    for (const QString &name : {QStringLiteral("Go"), QStringLiteral("Rect"),
                                QStringLiteral("Lamp1"), QStringLiteral("Rs")}) {
        const QRectF original = bounds(name);
        for (const Case &c : cases) {
            // Each row starts from the original rectangle, restored with id 7 after the check, so
            // rows do not affect each other.
            EXPECT_TRUE(ops.ChangeObjPositionWH(name, 50, 60, c.w, c.h, c.id));
            const QRectF expected(c.x.value_or(original.x()), c.y.value_or(original.y()),
                                  c.width.value_or(original.width()),
                                  c.height.value_or(original.height()));
            EXPECT_EQ(bounds(name), expected) << name.toStdString() << " " << c.id;
            ops.ChangeObjPositionWH(name, original.x(), original.y(), original.width(),
                                    original.height(), 7);
        }
    }
    // An unknown name returns false.
    EXPECT_FALSE(ops.ChangeObjPositionWH(QStringLiteral("Nobody"), 1, 1, 1, 1, 5));
}

// After a 60 by 40 resize at the origin, a 90 degree turn keeps the scene bounding centre at (30,
// 20), so each kind turns about its own centre.
TEST_F(ObjectOperationsTest, ObjectsTurnAboutTheirCentreAfterAResize) {
    for (const char *name : {"Go", "Rect", "Lamp1", "Title"}) {
        const QString objname = QString::fromLatin1(name);
        ops.ChangeObjPositionWH(objname, 0, 0, 60, 40, 7);
        EXPECT_TRUE(ops.ChangeObjRotationAngle(objname, 90));
        const QGraphicsObject *object = ops.findObject(objname);
        EXPECT_EQ(object->sceneBoundingRect().center(), QPointF(30, 20)) << name;
    }
    EXPECT_FALSE(ops.ChangeObjRotationAngle(QStringLiteral("Nobody"), 90));
}

// The expected numbers pin each id for a stretched picture and a text, both turned by 30. The
// picture reports 30 for id 7 while the text reports 0. Ids 5 and 6 give the 1280 by 720 surface
// for any object, and id 10 or an unknown name gives 0.
TEST_F(ObjectOperationsTest, PositionQueriesReportPictureSizesAndThePageSurface) {
    ops.ChangeObjRotationAngle(QStringLiteral("Stretched"), 30);
    ops.ChangeObjRotationAngle(QStringLiteral("Title"), 30);
    struct Case {
        const char *name;
        int id;
        double expected;
    };
    const Case cases[] = {
        {"Stretched", 1, 20},  {"Stretched", 3, 100}, {"Stretched", 4, 80}, {"Stretched", 7, 30},
        {"Stretched", 8, 100}, {"Stretched", 9, 40},  {"Title", 1, 10},     {"Title", 2, 12},
        {"Title", 7, 0},       {"Title", 9, 0},       {"Go", 5, 1280},      {"Go", 6, 720},
        {"Stretched", 10, 0},  {"Nobody", 5, 0},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(ops.GetObjPositionWH(QString::fromLatin1(c.name), c.id), c.expected)
            << c.name << " " << c.id;
    }
}

// After moving to (10, 10) and scaling by 2, the picture's 100 by 40 bounds become 200 by 80 with
// the corner kept. A 90 degree turn keeps the centre at (110, 50), and id 3 still reports the
// unscaled width 100.
TEST_F(ObjectOperationsTest, AScaledPictureGrowsFromItsCornerAndTurnsAboutItsCentre) {
    auto *lamp = object<TmyImage>("Lamp1");
    ops.ChangeObjPositionWH(QStringLiteral("Lamp1"), 10, 10, 0, 0, 5);
    EXPECT_TRUE(ops.ChangeOBJscal(QStringLiteral("Lamp1"), 2, 2));
    EXPECT_EQ(lamp->sceneBoundingRect(), QRectF(10, 10, 200, 80));
    ops.ChangeObjRotationAngle(QStringLiteral("Lamp1"), 90);
    EXPECT_EQ(lamp->sceneBoundingRect().center(), QPointF(110, 50));
    EXPECT_DOUBLE_EQ(ops.GetObjPositionWH(QStringLiteral("Lamp1"), 3), 100);
    EXPECT_FALSE(ops.ChangeOBJscal(QStringLiteral("Title"), 2, 2)) << "only pictures scale";
}

// Names for visibility resolve in any case. The status-line text can be hidden and shown, but
// GetObjectvisible reads only page objects and reports false for it.
TEST_F(ObjectOperationsTest, VisibilityIsReadOnlyFromPageObjects) {
    ops.SetObjectvisible(QStringLiteral("lamp1"), false);
    EXPECT_FALSE(object<TmyImage>("Lamp1")->isVisible());
    EXPECT_FALSE(ops.GetObjectvisible(QStringLiteral("Lamp1")));
    ops.SetObjectvisible(QStringLiteral("LAMP1"), true);
    EXPECT_TRUE(ops.GetObjectvisible(QStringLiteral("Lamp1")));

    ops.SetObjectvisible(QStringLiteral("SystemLabelTips"), false);
    EXPECT_FALSE(tips->isVisible());
    ops.SetObjectvisible(QStringLiteral("SystemLabelTips"), true);
    EXPECT_FALSE(ops.GetObjectvisible(QStringLiteral("SystemLabelTips")));
}

// The z index is the object's place in the area's child list. Moving Title to 0 moves only it in
// that list, ChangeOBJFront with false leaves it at 0, and true puts it last, drawn on top. An
// unknown name fails and reads 0.
TEST_F(ObjectOperationsTest, DrawingOrderIsThePositionAmongTheParentsChildren) {
    const QList<QGraphicsItem *> before = area->childItems();
    const int title = ops.GetObjZIdx(QStringLiteral("Title"));
    ASSERT_GT(title, 1);
    EXPECT_EQ(before.at(title), ops.findObject(QStringLiteral("Title")));

    EXPECT_TRUE(ops.ChangeObjZIdx(QStringLiteral("Title"), 0));
    QList<QGraphicsItem *> expected = before;
    expected.move(title, 0);
    EXPECT_EQ(area->childItems(), expected);
    EXPECT_EQ(ops.GetObjZIdx(QStringLiteral("Title")), 0);

    EXPECT_TRUE(ops.ChangeOBJFront(QStringLiteral("Title"), false));
    EXPECT_EQ(ops.GetObjZIdx(QStringLiteral("Title")), 0);
    EXPECT_TRUE(ops.ChangeOBJFront(QStringLiteral("Title"), true));
    EXPECT_EQ(area->childItems().constLast(), ops.findObject(QStringLiteral("Title")));

    EXPECT_FALSE(ops.ChangeObjZIdx(QStringLiteral("Nobody"), 0));
    EXPECT_EQ(ops.GetObjZIdx(QStringLiteral("Nobody")), 0);
}

// Shows a 300 by 200 scene region around the Go button. Once it is disabled, a click on it reaches
// the work area's pressed signal instead of the button; re-enabling gives the click back to the
// button.
TEST_F(ObjectOperationsTest, AnUntouchableControlLetsPressesThroughToThePage) {
    QGraphicsView view(&scene);
    view.setSceneRect(400, 300, 300, 200);
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy clicked(widget<QPushButton>("Go"), &QPushButton::clicked);
    QSignalSpy pressed(area, &WorkAreaItem::pressed);
    const QPoint onButton = view.mapFromScene(QPointF(540, 415));

    EXPECT_TRUE(ops.SetObjectEnabled(QStringLiteral("Go"), false));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onButton);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(pressed.count(), 1);

    EXPECT_TRUE(ops.SetObjectEnabled(QStringLiteral("Go"), true));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_FALSE(ops.SetObjectEnabled(QStringLiteral("Nobody"), true));
}

// ImgChangeURL loads a file from res into the picture but keeps the item's size and LastURL. A
// missing file fails and leaves the picture, an empty name restores the page's own picture, and a
// text cannot change pictures.
TEST_F(ObjectOperationsTest, APictureChangesFromTheProjectAndComesBackFromItsPage) {
    auto *lamp = object<TmyImage>("Lamp1");
    const QString pagePicture = lamp->LastURL;
    EXPECT_TRUE(ops.ImgChangeURL(QStringLiteral("Lamp1"), QStringLiteral("other.png")));
    EXPECT_EQ(lamp->picture().size(), QSize(30, 30));
    EXPECT_EQ(lamp->size(), QSizeF(100, 40));
    EXPECT_EQ(lamp->LastURL, pagePicture);

    EXPECT_FALSE(ops.ImgChangeURL(QStringLiteral("Lamp1"), QStringLiteral("gone.png")));
    EXPECT_EQ(lamp->picture().size(), QSize(30, 30));
    EXPECT_TRUE(ops.ImgChangeURL(QStringLiteral("Lamp1"), QString()));
    EXPECT_EQ(lamp->picture().size(), QSize(100, 40));
    EXPECT_FALSE(ops.ImgChangeURL(QStringLiteral("Title"), QStringLiteral("other.png")));
}

// Random pixels keep the PNG above 256 bytes. A 200-byte prefix is expected to be refused without
// touching the picture, and 300 bytes that are not an image to fail and clear the picture.
TEST_F(ObjectOperationsTest, APictureLoadsFromAStreamLongEnoughToHoldOne) {
    QImage noise(40, 20, QImage::Format_ARGB32);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate());
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "PNG");
    ASSERT_GT(png.size(), 256);

    auto *lamp = object<TmyImage>("Lamp1");
    EXPECT_FALSE(ops.LoadImgFromStream(QStringLiteral("Lamp1"), png.left(200)));
    EXPECT_EQ(lamp->picture().size(), QSize(100, 40));
    EXPECT_TRUE(ops.LoadImgFromStream(QStringLiteral("lamp1"), png));
    EXPECT_EQ(lamp->picture().size(), QSize(40, 20));
    EXPECT_FALSE(ops.LoadImgFromStream(QStringLiteral("Lamp1"), QByteArray(300, 'x')));
    EXPECT_TRUE(lamp->picture().isNull());
}

// The first cut keeps the uncut picture in CacheBitmap, and a later cut with reload true starts
// from it, so angle 0 gives the original back. The system-change flag is down afterwards, and a
// text cannot be cut.
TEST_F(ObjectOperationsTest, ACutStartsFromTheKeptPictureWhenReloaded) {
    auto *lamp = object<TmyImage>("Lamp1");
    const QImage original = lamp->picture();
    EXPECT_TRUE(ops.CutImgByAngle(QStringLiteral("Lamp1"), 180, false));
    ASSERT_TRUE(lamp->CacheBitmap);
    EXPECT_EQ(*lamp->CacheBitmap, original);
    EXPECT_NE(lamp->picture(), original);
    EXPECT_TRUE(ops.CutImgByAngle(QStringLiteral("Lamp1"), 0, true));
    EXPECT_EQ(lamp->picture(), original);
    EXPECT_FALSE(systemChange.isSystemChange());
    EXPECT_FALSE(ops.CutImgByAngle(QStringLiteral("Title"), 90, false));
}

// The rich rectangle is found by its name in any case and takes the border colour; naming a rich
// switch returns false.
TEST_F(ObjectOperationsTest, RichRectanglesChangeByName) {
    EXPECT_TRUE(ops.ChangeRichRectByName(QStringLiteral("rect"), 3, 0xFFFF0000, 0, 0, 0));
    EXPECT_EQ(object<TrichRect>("Rect")->look().borderColour, 0xFFFF0000);
    EXPECT_FALSE(ops.ChangeRichRectByName(QStringLiteral("Rs"), 3, 0xFFFF0000, 0, 0, 0));
}

} // namespace
