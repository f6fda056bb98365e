/*
 * Tests the designer's picture library: how parseLibraryIndex reads index lines after a UTF-8 or
 * UTF-16 mark, the description and size text derived from a picture name and its resolution field,
 * and ObjectAdder and ObjectLibrary working on a real temporary designer folder. The Adding
 * fixture builds that folder in its constructor, with pictures, index files and templates under
 * data/source, and opens a page before any test body runs. So every TEST_F starts with an editor
 * whose document has one child and nothing added. Each addition goes through ObjectAdder and is
 * then checked in the PageEditor's document, its surface, its undo stack and the project's res
 * folder.
 */
#include "base/StudioPaths.h"
#include "project/LibraryIndex.h"
#include "workspace/DesignView.h"
#include "workspace/ObjectAdder.h"
#include "workspace/ObjectLibrary.h"
#include "workspace/PageEditor.h"
#include "workspace/WorkAreaEditor.h"

#include "TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace studio;

namespace {

// The bytes EF BB BF mark the text as UTF-8. Lines end in CRLF and fields are split on semicolons.
// The blank line yields no entry, so three remain. In "plain.png;;200x80" the empty middle field
// still leaves 200x80 as the resolution, the third field.
TEST(LibraryIndex, ReadsItsLinesInTheEncodingOfTheirMark) {
    const QByteArray utf8 = "\xEF\xBB\xBF"
                            "knob_red.png;480;x10\r\n"
                            "蓝色_button.png;通用\r\n"
                            "\r\n"
                            "plain.png;;200x80\r\n";
    const QList<projects::LibraryEntry> entries = projects::parseLibraryIndex(utf8);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].picture, QStringLiteral("knob_red.png"));
    EXPECT_EQ(entries[0].target, QStringLiteral("480"));
    EXPECT_EQ(entries[0].resolution, QStringLiteral("x10"));
    EXPECT_EQ(entries[1].target, QString::fromUtf8("通用"));
    EXPECT_EQ(entries[2].resolution, QStringLiteral("200x80"));

    // The FF FE mark selects UTF-16. Each QChar is appended as the two bytes it occupies in
    // memory, so the whole line is one character per byte pair.
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar c : QStringLiteral("a_b.png;1"))
        utf16 += QByteArray(reinterpret_cast<const char *>(&c), 2);
    // value(0) gives a default entry when nothing was parsed, so an empty result fails the
    // comparison instead of indexing out of range.
    EXPECT_EQ(projects::parseLibraryIndex(utf16).value(0).picture, QStringLiteral("a_b.png"));
}

// "knob_red.png" is described as "knob", the text before the underscore, while a name with no
// underscore comes back whole. For the size text, "x10" scales the 80x60 picture to 800x600, an
// empty field gives the picture's own size, and other text such as "big" is returned as it is.
TEST(LibraryIndex, DescribesAndSizesItsPictures) {
    EXPECT_EQ(projects::libraryDescription(QStringLiteral("knob_red.png")), QStringLiteral("knob"));
    EXPECT_EQ(projects::libraryDescription(QStringLiteral("plain.png")),
              QStringLiteral("plain.png"));
    const QSize picture(80, 60);
    EXPECT_EQ(projects::resolutionText(QStringLiteral("x10"), picture), QStringLiteral("800x600"));
    EXPECT_EQ(projects::resolutionText(QString(), picture), QStringLiteral("80x60"));
    EXPECT_EQ(projects::resolutionText(QStringLiteral("big"), picture), QStringLiteral("big"));
}

// A designer folder with a picture library and a template, and an open page.
class Adding : public ::testing::Test {
protected:
    // Members are initialized in declaration order, so designer exists before paths is built from
    // its path, and editor exists before adder is bound to it.
    Adding() : paths(designer.path()), adder(editor) {
        QImage picture(40, 20, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        QDir().mkpath(designer.path(QStringLiteral("data/source/basic")));
        QDir().mkpath(designer.path(QStringLiteral("data/source/advance")));
        QDir().mkpath(designer.path(QStringLiteral("data/source/system")));
        picture.save(designer.path(QStringLiteral("data/source/basic/Blue_button.png")));
        picture.save(designer.path(QStringLiteral("data/source/advance/Lamp_pair.png")));
        picture.save(designer.path(QStringLiteral("data/source/advance/lamp.png")));
        picture.save(designer.path(QStringLiteral("data/source/system/newTEXT.png")));
        // The basic index gives Blue_button the resolution x10, so its 40x20 picture is listed as
        // 400x200. It also names missing.png, which has no file, and the library test counts only
        // one picture button.
        designer.write(QStringLiteral("data/source/basic/index.idx"),
                       "Blue_button.png;;x10\r\nmissing.png\r\n");
        designer.write(QStringLiteral("data/source/advance/index.idx"), "Lamp_pair.png\r\n");
        // The template holds a Label at the origin and a Button at 5,6 whose BG part sits at 7,8.
        // Both the button and its part use lamp.png from the same folder.
        designer.write(QStringLiteral("data/source/advance/Lamp_pair.xml"),
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n"
                       "  <Label Text=\"Lamps\" X=\"0\" Y=\"0\" Size=\"20\" Color=\"-1\"/>\n"
                       "  <Button src=\"lamp.png\" X=\"5\" Y=\"6\"><BG src=\"lamp.png\" X=\"7\" "
                       "Y=\"8\"/></Button>\n"
                       "</data>\n");
        // A one-Label template with the text "Text". The double-click test expects exactly this
        // element from the common control.
        designer.write(
            QStringLiteral("data/source/advance/rText.xml"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n"
            "  <Label Text=\"Text\" X=\"0\" Y=\"0\" Size=\"24\" Color=\"-1\"/>\n</data>\n");
        designer.write(QStringLiteral("projects/p/index.ui"),
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n"
                       "  <setting Width=\"800\" Height=\"600\" count=\"1\"/>\n</data>\n");
        // root ends in a separator, so file names and "res/..." can be appended to it directly.
        root = designer.path(QStringLiteral("projects/p")) + QDir::separator();
        // The page is opened here, so the first element any test adds gets the xml id 1.
        editor.OpenPage(root, QStringLiteral("index.ui"));
    }

    TempFolder designer;
    studio::StudioPaths paths;
    PageEditor editor;
    WorkAreaEditor workArea{editor};
    ObjectAdder adder;
    QString root;
};

// The attribute names are compared as an ordered list, so their order is part of what is checked.
// Adding copies the picture into the project's res folder and puts an IMG_1 object on the surface.
// One undo removes it from both the document and the surface, leaving the single child the fixture
// opened with.
TEST_F(Adding, APictureBecomesAPushButtonInTheProject) {
    const int xmlId = adder.addImageButton(
        designer.path(QStringLiteral("data/source/basic/Blue_button.png")), QPoint(30, 40));
    ASSERT_EQ(xmlId, 1);
    EXPECT_EQ(editor.document().attributeNames(1),
              (QStringList{"X", "Y", "Alpha", "Alpha2", "src", "type", "Task", "iAngle", "Name"}));
    EXPECT_EQ(editor.document().value(1, "Name"), QStringLiteral("Button1"));
    EXPECT_EQ(editor.document().value(1, "src"), QStringLiteral("Blue_button.png"));
    EXPECT_TRUE(QFileInfo::exists(root + "res/Blue_button.png"));
    EXPECT_NE(editor.surface().objectNamed(QStringLiteral("IMG_1")), nullptr);
    editor.edits().undoStack().undo();
    EXPECT_EQ(editor.document().childCount(), 1);
    EXPECT_EQ(editor.surface().objectNamed(QStringLiteral("IMG_1")), nullptr);
}

// The fields are the type 2, the tag "g1", the picture and the background, here both lamp.png.
TEST_F(Adding, AStyledButtonSitsAtTheTopLeftOfItsBackgroundAtTheDropPoint) {
    const QString lamp = designer.path(QStringLiteral("data/source/advance/lamp.png"));
    ObjectAdder::StyledButton button{2, QStringLiteral("g1"), lamp, lamp};
    // The drop point becomes the BG part's position, 40 here. The button's own X, 0, is relative
    // to that background, and the part's Width is written as 0.
    const int xmlId = adder.addStyledButton(button, QPoint(40, 50));
    ASSERT_EQ(xmlId, 1);
    const page::PageDocument &doc = editor.document();
    EXPECT_EQ(doc.value(1, "X"), QStringLiteral("0"));
    EXPECT_EQ(doc.value(1, "type"), QStringLiteral("2"));
    EXPECT_EQ(doc.value(1, "Tag"), QStringLiteral("g1"));
    EXPECT_EQ(doc.partName(1, 0), QStringLiteral("BG"));
    EXPECT_EQ(doc.partValue(1, 0, "X"), QStringLiteral("40"));
    EXPECT_EQ(doc.partValue(1, 0, "Width"), QStringLiteral("0"));
    // Without a background the button is at the page's corner.
    button.background.clear();
    // The next element gets id 2. With no background there is no part, and X is still 0.
    EXPECT_EQ(adder.addStyledButton(button, QPoint(40, 50)), 2);
    EXPECT_EQ(doc.partCount(2), 0);
    EXPECT_EQ(doc.value(2, "X"), QStringLiteral("0"));
}

// The template's elements are added in file order as ids 1 and 2, shifted by the drop point. The
// Label goes from 0,0 to 100,200. The Button keeps its relative X of 5, while its BG part moves
// from 7,8 to 107,208.
TEST_F(Adding, ATemplateBringsItsPicturesAndMovesItsObjectsTogether) {
    const QList<int> added = adder.addTemplate(
        designer.path(QStringLiteral("data/source/advance/Lamp_pair.xml")), QPoint(100, 200));
    ASSERT_EQ(added, (QList<int>{1, 2}));
    EXPECT_EQ(editor.document().value(1, "X"), QStringLiteral("100"));
    EXPECT_EQ(editor.document().value(1, "Y"), QStringLiteral("200"));
    // The button keeps its place in its background, which moves.
    EXPECT_EQ(editor.document().value(2, "X"), QStringLiteral("5"));
    EXPECT_EQ(editor.document().partValue(2, 0, "X"), QStringLiteral("107"));
    EXPECT_EQ(editor.document().partValue(2, 0, "Y"), QStringLiteral("208"));
    EXPECT_TRUE(QFileInfo::exists(root + "res/lamp.png"));
    // A template file that does not exist adds nothing and returns an empty list.
    EXPECT_EQ(
        adder.addTemplate(designer.path(QStringLiteral("data/source/advance/none.xml")), QPoint()),
        QList<int>());
}

// The item text is the description "Blue" above the size, 40x20 times ten from "x10", giving
// 400x200. The common-controls list gets one entry.
TEST_F(Adding, TheLibraryListsWhatExistsAndDropsOnlyFarEnoughFromTheList) {
    DesignView view(&editor.surface().scene(), workArea.frame(), editor.surface().MainWorkArea());
    ObjectLibrary library(paths, adder, view);
    ASSERT_EQ(library.pictureButtons().count(), 1);
    EXPECT_EQ(library.pictureButtons().item(0)->text(), QStringLiteral("Blue\n400x200"));
    EXPECT_EQ(library.commonControls().count(), 1);
    QSignalSpy added(&library, &ObjectLibrary::objectsAdded);

    QWidget *list = library.pictureButtons().viewport();
    const QPoint onItem =
        library.pictureButtons().visualItemRect(library.pictureButtons().item(0)).center();
    QTest::mousePress(list, Qt::LeftButton, Qt::NoModifier, onItem);
    // The move event carries the left button as held, so the list sees it as part of the press.
    // The point lies 30 pixels left of the viewport.
    QMouseEvent move(QEvent::MouseMove, QPointF(-30, onItem.y()),
                     list->mapToGlobal(QPointF(-30, onItem.y())), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list, &move);
    EXPECT_TRUE(library.isHintShown());
    // Releasing at that point, 30 pixels out, adds nothing and hides the hint.
    QTest::mouseRelease(list, Qt::LeftButton, Qt::NoModifier, QPoint(-30, onItem.y()));
    EXPECT_EQ(added.size(), 0);
    EXPECT_FALSE(library.isHintShown());

    QTest::mousePress(list, Qt::LeftButton, Qt::NoModifier, onItem);
    // Without any move event, a press followed by a release 50 pixels left of the viewport adds
    // one object. The document then holds two children.
    QTest::mouseRelease(list, Qt::LeftButton, Qt::NoModifier, QPoint(-50, onItem.y()));
    EXPECT_EQ(added.size(), 1);
    EXPECT_EQ(editor.document().childCount(), 2);
}

// Emitting itemDoubleClicked directly triggers the common control without a mouse. The result is
// the Label from rText.xml as element 1.
TEST_F(Adding, TheTextControlAddsItsTemplateOnADoubleClick) {
    DesignView view(&editor.surface().scene(), workArea.frame(), editor.surface().MainWorkArea());
    ObjectLibrary library(paths, adder, view);
    emit library.commonControls().itemDoubleClicked(library.commonControls().item(0));
    EXPECT_EQ(editor.document().elementName(1), QStringLiteral("Label"));
    EXPECT_EQ(editor.document().value(1, "Text"), QStringLiteral("Text"));
}

} // namespace
