/*
 * Drives the whole designer window, installed with its library data and a one-page project, to
 * check how objects dropped from the object library are placed and named, and how the design view
 * zooms. The Placing fixture installs the data, writes the page, and starts and shows the window
 * in open, which every test calls; NewNames calls addLibraryItem before open. drop imitates a
 * mouse drag from a library list onto a point of the page. The tests then read the page document
 * and the items on the design surface to compare positions, names and undo. The zoom tests send
 * Ctrl+wheel and Ctrl+0 to the view and compare its zoom with the slider and the percent label.
 */
#include "MainFormFixture.h"
#include "page/PageDocument.h"
#include "project/ProjectFiles.h"
#include "workspace/DesignView.h"
#include "workspace/ObjectGeometry.h"
#include "workspace/ObjectLibrary.h"
#include "workspace/PageCommands.h"
#include "workspace/SurfaceItems.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Builds a page document with a setting element giving the page's width and height, followed by
// the given object elements. The setting element is child 0 and the objects follow from 1.
QByteArray pageOfSize(QSize size, const QByteArray &objects = QByteArray()) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n  <setting Width=\"" +
           QByteArray::number(size.width()) + "\" Height=\"" + QByteArray::number(size.height()) +
           "\" count=\"1\"/>\n" + objects + "</data>\n";
}

// The designer with its own library installed and the project's index page
// shown, in a window on the screen.
class Placing : public MainForm {
protected:
    // Copies the library data into the install; both open and addLibraryItem call this, and
    // dataInstalled keeps a second call from copying again.
    void installData() {
        if (dataInstalled)
            return;
        QString error;
        dataInstalled = studio::projects::copyTree(QStringLiteral(DESIGNER_DATA_DIR),
                                                   install.path(QStringLiteral("data")), &error);
        EXPECT_TRUE(dataInstalled) << qPrintable(error);
    }

    // Writes the page as the project's index.ui, points LastPath at the project root and starts
    // the window. The view is looked up by object name and the library by type. The window must be
    // exposed before drop maps points through global coordinates.
    studio::TMainForm &open(QSize page, const QByteArray &objects = QByteArray()) {
        installData();
        install.write(QStringLiteral("projects/p/index.ui"), pageOfSize(page, objects));
        config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
        studio::TMainForm &window = start();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        view = window.findChild<studio::DesignView *>(QStringLiteral("MainFramedScrollBox"));
        library = window.findChild<studio::ObjectLibrary *>();
        EXPECT_TRUE(view && library);
        // The library's tab in front, so that its lists have their places.
        window.findChild<QTabWidget *>(QStringLiteral("RightPanelTabs"))->setCurrentIndex(0);
        return window;
    }

    // Another item of the advanced library, written into the installed one.
    void addLibraryItem(const QString &name, const QByteArray &document) {
        installData();
        // A 16x16 picture serves as the item's preview in the list; the XML beside it holds the
        // item's elements.
        QImage preview(16, 16, QImage::Format_ARGB32);
        preview.fill(Qt::darkCyan);
        preview.save(
            install.path(QStringLiteral("data/source/advance/") + name + QStringLiteral(".png")));
        install.write(QStringLiteral("data/source/advance/") + name + QStringLiteral(".xml"),
                      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n" + document +
                          "</data>\n");
        // The index is opened for appending, so the installed entries stay and the new picture is
        // listed after them, ending in CRLF.
        QFile index(install.path(QStringLiteral("data/source/advance/index.idx")));
        ASSERT_TRUE(index.open(QIODevice::Append));
        index.write(name.toUtf8() + ".png\r\n");
    }

    // Finds the row whose path, stored under Qt::UserRole, has the given file name; returns -1
    // when none does.
    static int rowOf(const QListWidget &list, const QString &picture) {
        for (int row = 0; row < list.count(); ++row) {
            if (QFileInfo(list.item(row)->data(Qt::UserRole).toString()).fileName() == picture)
                return row;
        }
        return -1;
    }

    // Drags the item out of its list and lets it go over that point of the
    // page, as the user's mouse does.
    void drop(QListWidget &list, const QString &picture, QPoint pagePoint) {
        const int row = rowOf(list, picture);
        ASSERT_GE(row, 0) << qPrintable(picture);
        // The item is scrolled into view first, so its visual rectangle lies within the viewport
        // where the press lands.
        list.scrollToItem(list.item(row));
        QWidget *from = list.viewport();
        const QPoint onItem = list.visualItemRect(list.item(row)).center();
        const QPoint onView = view->mapFromScene(pagePoint);
        // If the view point does not map back exactly to the page point, the test stops here
        // rather than checking a drop shifted by rounding.
        ASSERT_EQ(view->mapToScene(onView).toPoint(), pagePoint);
        // Press, move and release all go to the list's viewport, so the release point is converted
        // into its coordinates by way of global ones, even though it lies over the design view.
        const QPoint release = from->mapFromGlobal(view->viewport()->mapToGlobal(onView));
        QTest::mousePress(from, Qt::LeftButton, Qt::NoModifier, onItem);
        // The move reports the left button as held between the press and the release.
        QMouseEvent move(QEvent::MouseMove, release, from->mapToGlobal(release), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(from, &move);
        QTest::mouseRelease(from, Qt::LeftButton, Qt::NoModifier, release);
    }

    // Where the objects of these elements are on the page, captions included.
    QRectF boundsOf(const QList<int> &xmlIds) {
        // Starts null; uniting with a null rectangle yields the other one, so when nothing matches
        // the result stays null, which the undo check relies on.
        QRectF bounds;
        for (QGraphicsItem *item : form->editor().surface().objects()) {
            const QGraphicsObject *object = item->toGraphicsObject();
            if (object && xmlIds.contains(studio::itemTag(object)))
                bounds |= studio::surfaceRect(object);
        }
        return bounds;
    }

    // Names of the elements from index first to the end; with first taken as the count before an
    // addition, it lists only the new elements.
    QStringList namesFrom(int first) const {
        const page::PageDocument &doc = form->editor().document();
        QStringList names;
        for (int xmlId = first; xmlId < doc.childCount(); ++xmlId)
            names.append(doc.value(xmlId, "Name"));
        return names;
    }

    studio::DesignView *view = nullptr;
    studio::ObjectLibrary *library = nullptr;
    bool dataInstalled = false;
};

// Where the group's edge is pressed against the page's edge.
constexpr int AtEdge = -1;

struct TemplateDrop {
    const char *picture;
    QSize page;
    QPoint at;
    // Where the group's top-left corner lands.
    QPoint corner;
};

// Lets GoogleTest describe a case in failure messages by picture, drop point and page size.
void PrintTo(const TemplateDrop &c, std::ostream *out) {
    *out << c.picture << " at " << c.at.x() << "," << c.at.y() << " on " << c.page.width() << "x"
         << c.page.height();
}

class TemplateDrops : public Placing, public ::testing::WithParamInterface<TemplateDrop> {};

// The place of an element's object: a button in a background goes with it.
QPoint placeOf(const page::PageDocument &doc, int xmlId) {
    // The element is treated as a background when its first part is named BG, and its X and Y are
    // then read from that part instead of from the element.
    const bool inBackground = doc.partCount(xmlId) > 0 && doc.partName(xmlId, 0) == "BG";
    return inBackground
               ? QPoint(doc.partValue(xmlId, 0, "X").toInt(), doc.partValue(xmlId, 0, "Y").toInt())
               : QPoint(doc.value(xmlId, "X").toInt(), doc.value(xmlId, "Y").toInt());
}

TEST_P(TemplateDrops, LandAsOneGroupWithItsCornerAtTheDropPointInsideThePage) {
    const TemplateDrop &c = GetParam();
    studio::TMainForm &window = open(c.page);
    drop(library->advanced(), QString::fromLatin1(c.picture), c.at);

    page::PageDocument group;
    // The group as stored in the installed library, to compare with what the drop added.
    ASSERT_TRUE(group.load(install.path(
        QStringLiteral("data/source/advance/") +
        QFileInfo(QString::fromLatin1(c.picture)).completeBaseName() + QStringLiteral(".xml"))));
    const page::PageDocument &doc = window.editor().document();
    // The page held only its setting element, so each element of the group adds one child,
    // numbered 1 to n.
    ASSERT_EQ(doc.childCount(), 1 + group.childCount());
    QList<int> added;
    for (int i = 0; i < group.childCount(); ++i)
        added.append(1 + i);
    const QRectF bounds = boundsOf(added);
    const QRectF page(QPointF(0, 0), QSizeF(c.page));
    // With AtEdge, the expected corner presses the group against the right or bottom page edge.
    // For Lamp_pair dropped at (500, 470) on 640x480, the corner is 640 minus the group's width
    // and 480 minus its height.
    const QPointF corner(c.corner.x() == AtEdge ? page.right() - bounds.width() : c.corner.x(),
                         c.corner.y() == AtEdge ? page.bottom() - bounds.height() : c.corner.y());
    EXPECT_EQ(bounds.topLeft(), corner) << c.picture;
    // Containment is required only when the group fits; the wider Scene_buttons on a 400x300 page
    // is placed from the page's left side, at x 0.
    if (bounds.width() <= page.width() && bounds.height() <= page.height()) {
        EXPECT_TRUE(page.contains(bounds)) << c.picture;
    }
    // The objects keep their places relative to each other.
    const QPoint shift = placeOf(doc, 1) - placeOf(group, 0);
    for (int i = 1; i < group.childCount(); ++i)
        EXPECT_EQ(placeOf(doc, 1 + i) - placeOf(group, i), shift) << c.picture << " " << i;

    // A single undo removes the whole group: only the setting element is left, and no surface
    // object carries the added ids.
    window.editor().edits().undoStack().undo();
    EXPECT_EQ(doc.childCount(), 1);
    EXPECT_TRUE(boundsOf(added).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateDrops,
    ::testing::Values(
        TemplateDrop{"Scene_buttons.png", QSize(640, 480), QPoint(100, 50), QPoint(100, 50)},
        TemplateDrop{"Scene_buttons.png", QSize(640, 480), QPoint(400, 450),
                     QPoint(AtEdge, AtEdge)},
        // Wider than the page: from its left side.
        TemplateDrop{"Scene_buttons.png", QSize(400, 300), QPoint(50, 100), QPoint(0, 100)},
        TemplateDrop{"Lamp_pair.png", QSize(640, 480), QPoint(200, 100), QPoint(200, 100)},
        TemplateDrop{"Lamp_pair.png", QSize(640, 480), QPoint(500, 470), QPoint(AtEdge, AtEdge)},
        TemplateDrop{"Panel_card.png", QSize(640, 480), QPoint(30, 40), QPoint(30, 40)},
        TemplateDrop{"Glow_button.png", QSize(640, 480), QPoint(10, 460), QPoint(10, AtEdge)}));

// How a test adds objects: by dragging a scene, a picture button or the named library item, by
// double-clicking the text control, or by adding picture buttons through the page commands.
enum class Adding { SceneDropped, PictureDropped, TextDoubleClicked, NamedDropped, PicturesAdded };

struct NameCase {
    const char *objects;
    Adding how;
    QStringList names;
};

void PrintTo(const NameCase &c, std::ostream *out) {
    *out << "adding " << int(c.how) << " to " << c.objects;
}

class NewNames : public Placing, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NewNames, AreTheSmallestFreeOfTheirKindOrTheirOwnWhenFree) {
    const NameCase &c = GetParam();
    // The Named item holds two elements that already have their own names, Lamp and Lamp3.
    addLibraryItem(QStringLiteral("Named"),
                   "  <richRect Name=\"Lamp\" X=\"0\" Y=\"0\" Width=\"40\" Height=\"40\"/>\n"
                   "  <richRect Name=\"Lamp3\" X=\"50\" Y=\"0\" Width=\"40\" Height=\"40\"/>\n");
    open(QSize(640, 480), QByteArray(c.objects));
    // Elements from this index on are the ones the addition creates.
    const int first = form->editor().document().childCount();
    const QString basic = install.path(QStringLiteral("data/source/basic/"));
    switch (c.how) {
    case Adding::SceneDropped:
        drop(library->advanced(), QStringLiteral("Scene_buttons.png"), QPoint(10, 10));
        break;
    case Adding::PictureDropped:
        drop(library->pictureButtons(), QStringLiteral("Red_glossy_200x80.png"), QPoint(10, 10));
        break;
    case Adding::TextDoubleClicked: {
        QListWidget &common = library->commonControls();
        const int row = rowOf(common, QStringLiteral("newTEXT.png"));
        ASSERT_GE(row, 0);
        common.scrollToItem(common.item(row));
        // A double click: a click, then the second press.
        const QPoint onItem = common.visualItemRect(common.item(row)).center();
        QTest::mouseClick(common.viewport(), Qt::LeftButton, Qt::NoModifier, onItem);
        QTest::mouseDClick(common.viewport(), Qt::LeftButton, Qt::NoModifier, onItem);
        break;
    }
    case Adding::NamedDropped:
        drop(library->advanced(), QStringLiteral("Named.png"), QPoint(10, 10));
        break;
    case Adding::PicturesAdded:
        // Two pictures are added at once, without a drag, through the page commands.
        form->pageCommands().addPictureButtons(
            {basic + "Red_glossy_200x80.png", basic + "Up_arrow_96.png"}, QPoint(10, 10));
        break;
    }
    EXPECT_EQ(namesFrom(first), c.names);
    // The name box shows the name of the object added and selected.
    const QString shown = form->findChild<QLineEdit *>(QStringLiteral("ObjectNameBox"))->text();
    EXPECT_TRUE(c.names.contains(shown)) << qPrintable(shown);
}

// RICHRECT2 and richRect count as taken regardless of case, so the three new rectangles get 1, 3
// and 4; a bare richRect does not take number 1. An existing button1 makes the picture button
// Button2. Label2 leaves Label1 free. With lamp, Lamp3 and Lamp4 present, the named item's
// elements become Lamp1 and Lamp5. Button1 makes the two pictures Button2 and Button3.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewNames,
    ::testing::Values(
        NameCase{"", Adding::SceneDropped, {"richRect1", "richRect2", "richRect3"}},
        // Names are told apart without regard to case, as panels find them.
        NameCase{
            "  <Label Name=\"RICHRECT2\" Text=\"a\"/>\n  <Label Name=\"richRect\" Text=\"b\"/>\n",
            Adding::SceneDropped,
            {"richRect1", "richRect3", "richRect4"}},
        NameCase{"  <Label Name=\"button1\" Text=\"a\"/>\n", Adding::PictureDropped, {"Button2"}},
        NameCase{"  <Label Name=\"Label2\" Text=\"a\"/>\n", Adding::TextDoubleClicked, {"Label1"}},
        NameCase{"", Adding::NamedDropped, {"Lamp", "Lamp3"}},
        NameCase{"  <Label Name=\"lamp\" Text=\"a\"/>\n  <Label Name=\"Lamp4\" Text=\"b\"/>\n"
                 "  <Label Name=\"Lamp3\" Text=\"c\"/>\n",
                 Adding::NamedDropped,
                 {"Lamp1", "Lamp5"}},
        NameCase{"  <Label Name=\"Button1\" Text=\"a\"/>\n",
                 Adding::PicturesAdded,
                 {"Button2", "Button3"}}));

// Returns the percent label's text, or an empty string when the label is missing.
QString zoomText(const studio::TMainForm &window) {
    const auto *label = window.findChild<QLabel *>(QStringLiteral("ZoomPercent"));
    return label ? label->text() : QString();
}

// Sends a wheel event with Ctrl held and a vertical angle delta; 120 is one notch of a standard
// mouse wheel.
void ctrlWheel(QWidget *viewport, QPoint at, int angle) {
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

struct WheelCase {
    int angle;
    QPoint at;
    int zoom;
};

void PrintTo(const WheelCase &c, std::ostream *out) {
    *out << c.angle << " at " << c.at.x() << "," << c.at.y();
}

class CtrlWheel : public Placing, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(CtrlWheel, ZoomsAroundThePointUnderTheMouse) {
    const WheelCase &c = GetParam();
    // The page is much larger than the window, so both scroll bars have room. Centring them lets
    // the view keep the point in place in every direction.
    studio::TMainForm &window = open(QSize(2400, 1800));
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 2);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    // The page point under the mouse before zooming must come back within 2 pixels of the same
    // view point afterwards.
    const QPointF pagePoint = view->mapToScene(c.at);
    ctrlWheel(view->viewport(), c.at, c.angle);
    EXPECT_EQ(view->zoom(), c.zoom);
    EXPECT_EQ(window.findChild<QSlider *>(QStringLiteral("ZoomSlider"))->value(), c.zoom);
    EXPECT_EQ(zoomText(window), QString::number(c.zoom) + u'%');
    const QPoint nowAt = view->mapFromScene(pagePoint);
    EXPECT_LE((nowAt - c.at).manhattanLength(), 2) << nowAt.x() << "," << nowAt.y();
}

// Each notch of 120 moves the zoom 10 percent from 100: 120 gives 110, -240 gives 80, 360 gives
// 130 and -120 gives 90.
INSTANTIATE_TEST_SUITE_P(Cases, CtrlWheel,
                         ::testing::Values(WheelCase{120, QPoint(100, 80), 110},
                                           WheelCase{-240, QPoint(300, 200), 80},
                                           WheelCase{360, QPoint(20, 250), 130},
                                           WheelCase{-120, QPoint(0, 0), 90}));

TEST_F(Placing, TheZoomIsShownInPercentHoweverItChanges) {
    studio::TMainForm &window = open(QSize(1600, 1200));
    auto *slider = window.findChild<QSlider *>(QStringLiteral("ZoomSlider"));
    EXPECT_EQ(zoomText(window), QStringLiteral("100%"));
    // The slider, the wheel and a double-click on the slider all update the label: 40 plus one
    // notch is 50, and the double-click returns to 100.
    slider->setValue(40);
    EXPECT_EQ(zoomText(window), QStringLiteral("40%"));
    ctrlWheel(view->viewport(), QPoint(10, 10), 120);
    EXPECT_EQ(zoomText(window), QStringLiteral("50%"));
    QTest::mouseDClick(slider, Qt::LeftButton);
    EXPECT_EQ(zoomText(window), QStringLiteral("100%"));
    // At most one and a half, whatever the wheel says.
    ctrlWheel(view->viewport(), QPoint(10, 10), 1200);
    EXPECT_EQ(zoomText(window), QStringLiteral("150%"));
    // The view's transform holds the same factor as the label shows.
    EXPECT_DOUBLE_EQ(view->transform().m11(), 1.5);
}

TEST_F(Placing, CtrlZeroFitsThePageInTheWindow) {
    studio::TMainForm &window = open(QSize(1600, 1200));
    // The window is activated and the view focused, so that the key press goes to the view.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_0, Qt::ControlModifier);
    const int zoom = view->zoom();
    ASSERT_LT(zoom, 100);
    EXPECT_EQ(zoomText(window), QString::number(zoom) + u'%');
    const QSize room = view->maximumViewportSize();
    // Checks in integers whether the page fits the viewport at a given percentage. For a 1000x700
    // viewport, 1600p ≤ 100000 and 1200p ≤ 70000 allow at most 58, so the fit zoom must be 58, and
    // 59 must not fit.
    const auto fits = [&room](int percent) {
        return 1600 * percent <= room.width() * 100 && 1200 * percent <= room.height() * 100;
    };
    EXPECT_TRUE(fits(zoom));
    EXPECT_FALSE(fits(zoom + 1));
    // At the fit zoom nothing is left to scroll.
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
}

} // namespace
