/*
 * Tests how rich rectangles, rich switches and object actions move between page attributes and
 * their in-memory form. Each test loads a small page through pageOf and reads an element by index
 * with ElementReader. Most tests then write that element into a second, bare element and read it
 * back, which checks both the round trip and which attributes stay unwritten. Reading can start
 * from a base look, and the base supplies whatever the attributes leave undecided.
 */
#include "page/ElementReader.h"
#include "page/ObjectActions.h"
#include "page/PageDocument.h"
#include "page/RichElements.h"

#include <gtest/gtest.h>

using namespace page;

namespace {

// Wraps the markup in a data root after an empty setting element, and the tests read the first
// given element at index 1. A failed load is reported with the document's error text.
PageDocument pageOf(const char *objects) {
    PageDocument doc;
    const bool loaded = doc.loadFromText(
        QStringLiteral("<data><setting/>") + QString::fromUtf8(objects) + QStringLiteral("</data>"),
        QStringLiteral("rich"));
    EXPECT_TRUE(loaded) << doc.errorString().toStdString();
    return doc;
}

TEST(RichElementsTest, ARectangleReadsIntoWhatIsPaintedAndWritesBack) {
    PageDocument doc = pageOf(
        "<richRect Round=\"6\" Color=\"-16776961\" Color2=\"-1\" Color3=\"-16777216\" "
        "Color4=\"-65536\" bdSize=\"2\" Sides=\"3\" Soft=\"20\" type=\"1\" Size=\"18\" "
        "txtColor=\"-256\" Family=\"Noto Sans\" Alpha=\"80\" Alpha2=\"40\"/>"
        "<richRect/>");
    // Colours are signed 32-bit ARGB, so -16776961 reads as 0xFF0000FF. Sides=3 names top and
    // bottom, and Soft=20 is expected to give a glow width of 20 with softness 2.
    const RichRectElement rect = RichRectElement::read(ElementReader(doc, 1));
    EXPECT_EQ(rect.look.radius, 6);
    EXPECT_EQ(rect.look.fillColour, 0xFF0000FFu);
    EXPECT_EQ(rect.look.gradientEnd, std::optional<QRgb>(0xFFFFFFFFu));
    EXPECT_EQ(rect.look.sides, unsigned(draw::SideTop | draw::SideBottom));
    EXPECT_EQ(rect.look.glowWidth, 20);
    EXPECT_DOUBLE_EQ(rect.look.glowSoftness, 2);
    EXPECT_FALSE(rect.look.glowOn) << "a button glows only while held";
    EXPECT_EQ(rect.look.caption.pixelSize, 18);
    EXPECT_EQ(rect.look.caption.family, QStringLiteral("Noto Sans"));
    EXPECT_EQ(rect.alpha, 80);
    EXPECT_EQ(rect.alpha2, 40);

    // Writes into the bare second element. Alpha, Alpha2, Sides, type and isPressed must not be
    // written, so the element keeps whatever it had for them.
    rect.write(doc, 2);
    const RichRectElement copy = RichRectElement::read(ElementReader(doc, 2));
    EXPECT_EQ(copy.look.fillColour, rect.look.fillColour);
    EXPECT_EQ(copy.look.gradientEnd, rect.look.gradientEnd);
    EXPECT_EQ(copy.look.glowWidth, rect.look.glowWidth);
    EXPECT_EQ(copy.look.glowColour, rect.look.glowColour);
    EXPECT_EQ(copy.look.borderWidth, rect.look.borderWidth);
    EXPECT_EQ(copy.look.caption.colour, rect.look.caption.colour);
    for (const char *kept : {"Alpha", "Alpha2", "Sides", "type", "isPressed"})
        EXPECT_FALSE(doc.hasAttribute(2, kept)) << kept << " is left to the template";
    // The colour is written back in the same signed decimal form it was read in.
    EXPECT_EQ(doc.value(2, "Color"), QStringLiteral("-16776961"));
}

TEST(RichElementsTest, WhatTheElementDoesNotDecideComesFromTheBase) {
    // Sides=9 is not a known sides value and Soft=0 gives no glow. The element has no size,
    // caption or family attributes either, so all of these come from the base.
    PageDocument doc = pageOf("<richRect Sides=\"9\" Soft=\"0\" type=\"0\"/>");
    draw::RichRectLook base;
    base.size = QSizeF(80, 30);
    base.sides = draw::SideLeft;
    base.caption.text = QStringLiteral("Go");
    base.caption.family = QStringLiteral("Serif");
    const RichRectElement rect = RichRectElement::read(ElementReader(doc, 1), base);
    EXPECT_EQ(rect.look.size, QSizeF(80, 30));
    EXPECT_EQ(rect.look.sides, unsigned(draw::SideLeft));
    EXPECT_EQ(rect.look.caption.text, QStringLiteral("Go"));
    EXPECT_EQ(rect.look.caption.family, QStringLiteral("Serif"));
    // With no Color2 there is no gradient, and with no Color the fill comes out opaque white.
    EXPECT_EQ(rect.look.gradientEnd, std::nullopt);
    EXPECT_EQ(rect.look.fillColour, 0xFFFFFFFFu);
    EXPECT_FALSE(rect.look.glowOn) << "no width, no glow";
}

TEST(RichElementsTest, SidesValuesNameTheirSides) {
    using namespace draw;
    const struct {
        int value;
        std::optional<unsigned> sides;
    } cases[] = {{0, AllSides},
                 {1, SideBottom},
                 {2, SideRight},
                 {3, SideTop | SideBottom},
                 {4, SideLeft | SideRight},
                 {5, SideLeft | SideBottom},
                 {6, SideTop | SideRight},
                 {7, std::nullopt},
                 {-1, std::nullopt}};
    // 0 means every side and 1 to 6 name fixed sets. 7 and negative values give nothing, which is
    // how Sides=9 above leaves the base's sides in place.
    for (const auto &c : cases)
        EXPECT_EQ(sidesOf(c.value), c.sides) << c.value;
}

TEST(RichElementsTest, ASwitchReadsItsColoursAndStateAndWritesBack) {
    PageDocument doc =
        pageOf("<richSwitch Round=\"10\" Color=\"-8355712\" Color2=\"-16711936\" Color3=\"-1\" "
               "bdSize=\"1\" Size=\"14\" isPressed=\"true\" type=\"-1\"/><richSwitch/>");
    // Color is the off body, Color2 the on body and Color3 the knob. For example, -8355712 is
    // 0xFF808080 and -1 is opaque white.
    const RichSwitchElement toggle = RichSwitchElement::read(ElementReader(doc, 1));
    EXPECT_EQ(toggle.offColour, 0xFF808080u);
    EXPECT_EQ(toggle.onColour, 0xFF00FF00u);
    EXPECT_EQ(toggle.knobColour, 0xFFFFFFFFu);
    EXPECT_TRUE(toggle.isPressed);
    EXPECT_EQ(toggle.type, -1);
    EXPECT_EQ(toggle.look.caption.pixelSize, 14);

    // isPressed reads as true from the first element, but write leaves it out, so the copy reads
    // false.
    toggle.write(doc, 2);
    const RichSwitchElement copy = RichSwitchElement::read(ElementReader(doc, 2));
    EXPECT_EQ(copy.onColour, toggle.onColour);
    EXPECT_EQ(copy.look.radius, toggle.look.radius);
    EXPECT_FALSE(copy.isPressed) << "the state is never written";
}

TEST(ObjectActionsTest, ActionsTravelThroughTheFileAsTheyAre) {
    PageDocument doc = pageOf("<Button Task=\"old.tsk\" onMemo=\"note\" X=\"1\"/>");
    ObjectActions actions;
    actions.Task = QStringLiteral("lamp.tsk?val=[Val]");
    actions.isMutiTask = true;
    actions.NextUI = QStringLiteral("page2.ui");
    actions.LocTask = QStringLiteral("_ENG=1;\r\nx=1");
    actions.onDown = QStringLiteral("down.tsk");
    actions.FlashSytle = QStringLiteral("flash(1)");
    actions.onChange = QStringLiteral("vol.tsk");
    // The action texts go out exactly as set: Task keeps its placeholder and LocTask keeps its raw
    // CR LF. onMemo, which is empty in actions, is removed from the element rather than written
    // empty.
    actions.write(doc, 1);

    EXPECT_EQ(ObjectActions::read(ElementReader(doc, 1)), actions);
    EXPECT_FALSE(doc.hasAttribute(1, "onMemo")) << "an emptied action goes";
    // Task stays the first attribute after writing, and isMutiTask is written as the word true.
    EXPECT_EQ(doc.attributeNames(1).first(), QStringLiteral("Task"));
    EXPECT_EQ(doc.value(1, "isMutiTask"), QStringLiteral("true"));
}

TEST(RichElementsTest, ASwitchOpensInItsKeptStateNotInItsIsPressed) {
    const PageDocument doc = pageOf(
        "<richSwitch isPressed=\"true\" Color=\"-65536\" Color2=\"-16711936\" Color3=\"-1\"/>");
    draw::RichSwitchLook base;
    base.size = QSizeF(100, 40);
    // The element says isPressed=true, but the starting state comes from opensOn, which takes a
    // kept state string. Only 1 opens on; an empty string and 0 both open off.
    const RichSwitchElement toggle = RichSwitchElement::read(ElementReader(doc, 1), base);
    EXPECT_FALSE(RichSwitchElement::opensOn(QString()));
    EXPECT_FALSE(RichSwitchElement::opensOn(QStringLiteral("0")));
    EXPECT_TRUE(RichSwitchElement::opensOn(QStringLiteral("1")));

    // For a 100 by 40 body the knob is 56 by 36, inset 2 from top and bottom. Off, it sits at x 4;
    // on, it sits at x 40, which is 100 minus 56 minus 4. The caption splits on '|': on shows the
    // part before it and off shows the part after it.
    const draw::RichSwitchLook off = toggle.lookWhen(false, QStringLiteral("ON|OFF"));
    EXPECT_EQ(off.knob, QRectF(4, 2, 56, 36));
    EXPECT_EQ(off.bodyColour, 0xFFFF0000u);
    EXPECT_EQ(off.caption.text, QStringLiteral("OFF"));
    const draw::RichSwitchLook on = toggle.lookWhen(true, QStringLiteral("ON|OFF"));
    EXPECT_EQ(on.knob, QRectF(40, 2, 56, 36));
    EXPECT_EQ(on.bodyColour, 0xFF00FF00u);
    EXPECT_EQ(on.caption.text, QStringLiteral("ON"));
    // A caption with no '|' gives an empty text in the on state.
    EXPECT_EQ(toggle.lookWhen(true, QStringLiteral("ON")).caption.text, QString());
}

} // namespace
