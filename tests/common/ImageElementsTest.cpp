/*
 * Checks how ImageButtonElement reads an image object's attributes and parts from a PageDocument,
 * and what it shows on opening. Also checks how sliderStop places a slider thumb on its track.
 * pageOf wraps object markup in a root with a leading setting element, so the object under test
 * sits at index 1. imageOf hands that index to ElementReader. Each case table pairs attribute text
 * with the values the element should derive from it.
 */
#include "page/ImageElements.h"
#include "page/ElementReader.h"
#include "page/PageDocument.h"

#include <gtest/gtest.h>

using namespace page;

namespace {

PageDocument pageOf(const QString &objects) {
    PageDocument doc;
    const bool loaded =
        doc.loadFromText(QStringLiteral("<data><setting/>") + objects + QStringLiteral("</data>"),
                         QStringLiteral("images"));
    // A failed load is reported but not fatal, so a broken case shows the parser's message and
    // still returns a document.
    EXPECT_TRUE(loaded) << doc.errorString().toStdString();
    return doc;
}

// src is always supplied here, so the attribute strings need not repeat it.
ImageButtonElement imageOf(const char *attributes) {
    const PageDocument doc = pageOf(QStringLiteral("<Button src=\"a.png\" ") +
                                    QString::fromUtf8(attributes) + QStringLiteral("/>"));
    return ImageButtonElement::read(ElementReader(doc, 1));
}

// What an image object opens with, from the attributes that decide it.
struct OpenCase {
    // Raw attribute text pasted into the Button tag.
    const char *attributes;
    // MaxAngel of 0, of 400 or left out all read as 300.
    int maxAngle;
    // A negative value reads as 0, while "abc" and, for type 2, "12.5" read as 100. Type 1 keeps 0
    // despite value 80.
    int value;
    // For type 3 the opening turn is value percent of maxAngle: 30 of 270 gives 81, and 150 of 120
    // gives 180. iAngle is ignored for type 3 but used as it stands for type 1.
    qreal rotation;
    // Type 2 opens with Alpha2 when value is non-zero and with Alpha otherwise; the other types
    // open at 100.
    int alpha;
};

TEST(ImageElementsTest, AnImageObjectOpensWithTheValueAndTurnItsElementSays) {
    const OpenCase cases[] = {
        {"type=\"3\" MaxAngel=\"270\" value=\"30\" iAngle=\"45\"", 270, 30, 81, 100},
        {"type=\"3\" value=\"50\"", 300, 50, 150, 100},
        {"type=\"3\" MaxAngel=\"0\" value=\"-5\"", 300, 0, 0, 100},
        {"type=\"3\" MaxAngel=\"400\" value=\"abc\"", 300, 100, 300, 100},
        {"type=\"3\" MaxAngel=\"120\" value=\"150\"", 120, 150, 180, 100},
        {"type=\"3\" iAngle=\"90\"", 300, 0, 0, 100},
        {"type=\"1\" iAngle=\"30\" value=\"80\"", 300, 0, 30, 100},
        {"type=\"2\" Alpha=\"40\" Alpha2=\"90\" value=\"1\"", 300, 1, 0, 90},
        {"type=\"2\" Alpha=\"40\" Alpha2=\"90\"", 300, 0, 0, 40},
        {"type=\"2\" Alpha=\"40\" Alpha2=\"90\" value=\"12.5\"", 300, 100, 0, 90},
    };
    for (const OpenCase &c : cases) {
        const ImageButtonElement image = imageOf(c.attributes);
        EXPECT_EQ(image.maxAngle, c.maxAngle) << c.attributes;
        EXPECT_EQ(image.value, c.value) << c.attributes;
        EXPECT_DOUBLE_EQ(image.rotationAtOpen(), c.rotation) << c.attributes;
        EXPECT_EQ(image.alphaAtOpen(), c.alpha) << c.attributes;
    }
}

TEST(ImageElementsTest, OfEachPartTheLastOneCountsAndSizesAreReadOnlyWithAWidth) {
    // Height without Width reads as 0 on both the Button and the last BG, while X and Y are kept.
    // Of the two Labels and the two BGs only the second of each counts. Its missing Pos and
    // unreadable Size come out as 1 and 12, not the first Label's values.
    const PageDocument doc = pageOf(QStringLiteral(
        "<Button src=\"a.png\" Height=\"40\" X=\"7\">"
        "<Label Text=\"first\" Pos=\"3\"/><BG src=\"one.png\" X=\"1\" Width=\"50\" Height=\"9\"/>"
        "<Label Text=\"second\" Size=\"x\"/><BG src=\"two.png\" Y=\"2\" Height=\"30\"/>"
        "</Button>"));
    const ImageButtonElement image = ImageButtonElement::read(ElementReader(doc, 1));
    EXPECT_EQ(image.x, 7);
    EXPECT_EQ(image.height, 0) << "a height without a width means the picture's size";
    EXPECT_EQ(image.caption.text, QStringLiteral("second"));
    EXPECT_EQ(image.caption.size, 12);
    EXPECT_EQ(image.caption.pos, 1);
    ASSERT_TRUE(image.background);
    EXPECT_EQ(image.background->src, QStringLiteral("two.png"));
    EXPECT_EQ(image.background->y, 2);
    EXPECT_EQ(image.background->height, 0);
}

// Where a thumb of 30 x 30 stops.
struct StopCase {
    // Empty when there is no track; then the offset is 0 and no percent is kept.
    std::optional<QSizeF> track;
    int percent;
    // A track wider than tall runs horizontally.
    bool horizontal;
    // The percent of the track's length, capped so the 30-wide thumb stays on it. 50 on 200 gives
    // 100, and 150 gives 170, which is 200 minus 30.
    qreal offset;
    std::optional<int> kept;
};

TEST(ImageElementsTest, ASlidersThumbStopsOnItsTrackAtItsValue) {
    const StopCase cases[] = {
        {QSizeF(200, 20), 50, true, 100, 58},      {QSizeF(200, 20), 150, true, 170, 100},
        {QSizeF(200, 20), 0, true, 0, 0},          {QSizeF(20, 200), 80, false, 160, 100 - 111},
        {std::nullopt, 50, true, 0, std::nullopt},
    };
    for (const StopCase &c : cases) {
        const SliderStop stop = sliderStop(c.track, QSizeF(30, 30), c.percent, -1, -1);
        EXPECT_EQ(stop.horizontal, c.horizontal) << c.percent;
        EXPECT_DOUBLE_EQ(stop.offset, c.offset) << c.percent;
        EXPECT_EQ(stop.percent, c.kept) << c.percent;
    }
}

} // namespace
