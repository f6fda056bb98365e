/*
 * Tests TextSection, the panel that edits the selected element's text, name, size, colour and
 * opacities, against a PageEditor holding a four-element page. Each setter acts on the element
 * last passed to showElement and writes through the editor, so its changes land on the editor's
 * undo stack. The tests read the results back as document attributes. The element ids 1 to 4
 * follow the order of the elements in index.ui.
 */
#include "workspace/TextSection.h"
#include "workspace/PageEditor.h"
#include "workspace/SurfaceItems.h"

#include "ProjectPictures.h"
#include "TempFolder.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace studio;

namespace {

// A page with a picture without caption, a button in a background, a text
// left of the page and a rich rectangle, and the section editing them.
class Texts : public ::testing::Test {
protected:
    // The 40x20 picture gives both buttons a real image to load.
    Texts() {
        writePicture(project.path(QStringLiteral("res/b.png")), QSize(40, 20));
        project.write(QStringLiteral("index.ui"),
                      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n"
                      "  <setting Width=\"800\" Height=\"600\" count=\"5\"/>\n"
                      "  <Button src=\"b.png\" X=\"10\" Y=\"20\" Width=\"100\" Height=\"50\" "
                      "Alpha=\"100\"/>\n"
                      "  <Button src=\"b.png\" X=\"1\" Y=\"1\" Alpha=\"90\"><BG src=\"b.png\" "
                      "X=\"300\" Y=\"300\"/></Button>\n"
                      "  <Label Text=\"off\" X=\"-30\" Y=\"5\" Size=\"16\" Color=\"-1\"/>\n"
                      "  <richRect X=\"5\" Y=\"5\" Width=\"50\" Height=\"20\" Text=\"r\"/>\n"
                      "</data>\n");
        // The folder is passed with a trailing separator and the page name apart.
        editor.OpenPage(project.path() + QDir::separator(), QStringLiteral("index.ui"));
    }

    QString value(int xmlId, const char *name) const {
        return editor.document().value(xmlId, name);
    }
    QString caption(int xmlId, const char *name) const {
        // A caption is the element's part 0.
        return editor.document().partValue(xmlId, 0, name);
    }

    TempFolder project;
    PageEditor editor;
    // The section takes the editor it writes through.
    TextSection section{editor, 768, {}};
};

TEST_F(Texts, TypingOnAPictureWithoutCaptionGivesItOnePlacedByThePositionBox) {
    section.showElement(1);
    // Place 1 is written as the caption's Pos and puts the label at (0, 50), as checked below.
    section.setPlace(1);
    section.setText(QStringLiteral("H"));
    // Two setText calls leave one undo step: the typing merges into the step that created the
    // caption.
    section.setText(QStringLiteral("Hello"));
    EXPECT_EQ(editor.document().partName(1, 0), QStringLiteral("Label"));
    EXPECT_EQ(caption(1, "Text"), QStringLiteral("Hello"));
    EXPECT_EQ(caption(1, "Pos"), QStringLiteral("1"));
    // Typing is one step.
    EXPECT_EQ(editor.edits().undoStack().count(), 1);
    QGraphicsItem *label = nullptr;
    // The caption's label item carries its owner's id 1 as its tag.
    for (QGraphicsItem *item : editor.surface().objects()) {
        if (dynamic_cast<TmyLabel *>(item) && itemTag(item) == 1)
            label = item;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->pos(), QPointF(0, 50));
    // Undoing that one step removes the caption part entirely.
    editor.edits().undoStack().undo();
    EXPECT_EQ(editor.document().partCount(1), 0);
}

TEST_F(Texts, ASizeBelowTheSlidersMinimumChangesNothing) {
    section.showElement(3);
    // 7 is below the slider's minimum and is ignored; 30 is written.
    section.setTextSize(7);
    EXPECT_EQ(value(3, "Size"), QStringLiteral("16"));
    section.setTextSize(30);
    EXPECT_EQ(value(3, "Size"), QStringLiteral("30"));
    // A text left of the page comes back to its edge.
    EXPECT_EQ(value(3, "X"), QStringLiteral("0"));
}

TEST_F(Texts, TheNormalOpacityOfABackgroundHoldingAButtonStays) {
    // With true, the section edits element 2's background: the normal opacity leaves the button's
    // Alpha of 90, while element 1 takes 40.
    section.showElement(2, true);
    section.setNormalOpacity(40);
    EXPECT_EQ(value(2, "Alpha"), QStringLiteral("90"));
    section.showElement(1);
    section.setNormalOpacity(40);
    EXPECT_EQ(value(1, "Alpha"), QStringLiteral("40"));
    section.setPressedOpacity(70);
    EXPECT_EQ(value(1, "Alpha2"), QStringLiteral("70"));
}

TEST_F(Texts, RichRectanglesKeepTheirTextColourApart) {
    section.showElement(4);
    // 0xFF00FF00 is 4278255360 unsigned; as a signed 32-bit value, 4278255360 - 4294967296 =
    // -16711936, which is what is written to txtColor, never to Color.
    section.setColour(0xFF00FF00);
    section.setText(QStringLiteral("Go"));
    EXPECT_EQ(value(4, "Text"), QStringLiteral("Go"));
    EXPECT_EQ(value(4, "txtColor"), QStringLiteral("-16711936"));
    EXPECT_FALSE(editor.document().hasAttribute(4, "Color"));
}

TEST_F(Texts, NamesAreWrittenAndAnEmptyBoxAddsNone) {
    section.showElement(1);
    // An empty name adds no Name attribute.
    section.setName(QString());
    EXPECT_FALSE(editor.document().hasAttribute(1, "Name"));
    section.setName(QStringLiteral("Lamp"));
    EXPECT_EQ(value(1, "Name"), QStringLiteral("Lamp"));
}

TEST_F(Texts, WithNothingSelectedTheBoxesDoNothing) {
    // -1 stands for nothing selected; the setters then push nothing onto the undo stack.
    section.showElement(-1);
    section.setText(QStringLiteral("x"));
    section.setNormalOpacity(10);
    EXPECT_EQ(editor.edits().undoStack().count(), 0);
}

} // namespace
