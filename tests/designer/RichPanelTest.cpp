/*
 * Tests how the rich object panel's values are written into richRect and richSwitch elements. It
 * first uses the free functions editRect and editSwitch, then RichPanel over a page opened in a
 * PageEditor. Each edit names the one RichBox that changed. The fixture's page holds a richRect, a
 * richSwitch and a Label, which showElement addresses as elements 1, 2 and 3.
 */
#include "workspace/RichPanel.h"
#include "workspace/PageEditor.h"
#include "workspace/RichEdits.h"

#include "TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace studio;

namespace {

// Setting a border while the panel has a gradient sets the gradient end and the border colour, but
// the fill stays as the start colour.
TEST(RichEdits, ABorderColourTurnsASolidRectangleIntoTheGradientOfThePanel) {
    page::RichRectElement rect;
    rect.look.fillColour = 0xFF0000FF;
    RichPanelValues panel = panelOf(rect);
    panel.gradient = 0xFF00FF00;
    panel.border = 0xFFFF0000;
    editRect(rect, RichBox::Border, panel);
    ASSERT_TRUE(rect.look.gradientEnd.has_value());
    EXPECT_EQ(*rect.look.gradientEnd, 0xFF00FF00u);
    EXPECT_EQ(rect.look.fillColour, 0xFF0000FFu);
    EXPECT_EQ(rect.look.borderColour, 0xFFFF0000u);
}

struct GlowCase {
    int type;
    int width;
    bool on;
    qreal softness;
};

class GlowEdits : public ::testing::TestWithParam<GlowCase> {};

// Only type -1 turns the glow on, and only with a width above zero. Width and softness are written
// whatever the type: softness is 2 for a width of 20 and 0 for no width.
TEST_P(GlowEdits, ShineOnlyOnDecorations) {
    page::RichRectElement rect;
    rect.type = GetParam().type;
    RichPanelValues panel = panelOf(rect);
    panel.glowWidth = GetParam().width;
    panel.glow = 0xFF00FFFF;
    editRect(rect, RichBox::GlowWidth, panel);
    EXPECT_EQ(rect.look.glowOn, GetParam().on);
    EXPECT_DOUBLE_EQ(rect.look.glowSoftness, GetParam().softness);
    EXPECT_DOUBLE_EQ(rect.look.glowWidth, GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlowEdits,
                         ::testing::Values(GlowCase{-1, 20, true, 2}, GlowCase{1, 20, false, 2},
                                           GlowCase{-1, 0, false, 0}));

// For a switch, the three colour boxes map to the off, on and knob colours. The radius is applied,
// but the border width box leaves the width at 0.
TEST(RichEdits, SwitchBoxesAreItsThreeColoursAndItsCorners) {
    page::RichSwitchElement toggle;
    RichPanelValues panel = panelOf(toggle);
    panel.background = 1;
    panel.gradient = 2;
    panel.border = 3;
    panel.radius = 9;
    panel.borderWidth = 7;
    for (RichBox box : {RichBox::Background, RichBox::Gradient, RichBox::Border, RichBox::Radius,
                        RichBox::BorderWidth})
        editSwitch(toggle, box, panel);
    EXPECT_EQ(toggle.offColour, 1u);
    EXPECT_EQ(toggle.onColour, 2u);
    EXPECT_EQ(toggle.knobColour, 3u);
    EXPECT_DOUBLE_EQ(toggle.look.radius, 9);
    EXPECT_DOUBLE_EQ(toggle.look.borderWidth, 0);
}

class Panel : public ::testing::Test {
protected:
    // Color holds a signed 32-bit ARGB number: -16776961 is 0xFF0000FF. The richRect starts with
    // bdSize 0 and the border colour disabled; setting a width of 3 enables it.
    Panel() {
        project.write(
            QStringLiteral("index.ui"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n"
            "  <setting Width=\"800\" Height=\"600\"/>\n"
            "  <richRect X=\"1\" Y=\"2\" Width=\"100\" Height=\"40\" Round=\"4\" "
            "Color=\"-16776961\" bdSize=\"0\" Text=\"r\"/>\n"
            "  <richSwitch X=\"1\" Y=\"50\" Width=\"100\" Height=\"40\" Text=\"ON|OFF\"/>\n"
            "  <Label Text=\"t\"/>\n"
            "</data>\n");
        editor.OpenPage(project.path() + QDir::separator(), QStringLiteral("index.ui"));
    }

    TempFolder project;
    PageEditor editor;
    RichPanel panel{editor};
};

// Each change is its own undo step, so undo takes back only the Round edit and leaves bdSize at 3.
// Edited attributes keep their place in the element instead of moving to the end.
TEST_F(Panel, ShowsOnlyForRichObjectsAndWritesTheirAttributesInOrder) {
    panel.showElement(3);
    EXPECT_TRUE(panel.isHidden());
    panel.showElement(1);
    EXPECT_FALSE(panel.isHidden());
    EXPECT_EQ(panel.values().radius, 4);
    EXPECT_FALSE(panel.isBorderColourEnabled());
    RichPanelValues values = panel.values();
    values.borderWidth = 3;
    panel.change(RichBox::BorderWidth, values);
    values.radius = 10;
    panel.change(RichBox::Radius, values);
    EXPECT_TRUE(panel.isBorderColourEnabled());
    EXPECT_EQ(editor.document().value(1, "bdSize"), QStringLiteral("3"));
    EXPECT_EQ(editor.document().value(1, "Round"), QStringLiteral("10"));
    EXPECT_EQ(editor.document().attributeNames(1).mid(0, 8),
              (QStringList{"X", "Y", "Width", "Height", "Round", "Color", "bdSize", "Text"}));
    editor.edits().undoStack().undo();
    EXPECT_EQ(editor.document().value(1, "bdSize"), QStringLiteral("3"));
    EXPECT_EQ(editor.document().value(1, "Round"), QStringLiteral("4"));
}

// 0xFF808080 is written as the signed value -8355712, which is 4286611584 minus 2 to the 32. The
// switch's Text stays as it was.
TEST_F(Panel, ASwitchTakesItsColoursFromTheBoxes) {
    panel.showElement(2);
    EXPECT_TRUE(panel.isBorderColourEnabled());
    EXPECT_FALSE(panel.isGlowColourEnabled());
    RichPanelValues values = panel.values();
    values.background = 0xFF808080;
    panel.change(RichBox::Background, values);
    EXPECT_EQ(editor.document().value(2, "Color"), QStringLiteral("-8355712"));
    EXPECT_EQ(editor.document().value(2, "Text"), QStringLiteral("ON|OFF"));
}

} // namespace
