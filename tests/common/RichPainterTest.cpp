/*
 * Paints rich rectangles, glows and switches into a small ARGB image and checks single pixels, so
 * fills, border sides, glow halos and size limits are judged by what actually lands in the image.
 * Canvas holds an 80 by 80 transparent image with the 40 by 40 object drawn at an offset of pad.
 * That lets the tests read pixels up to 20 outside the object using negative or large coordinates.
 * GlowCache is tested for painting a halo under the rectangle, for keeping the halo bounded
 * whatever a page says, and for reusing its image until a field that shapes the halo changes.
 */
#include "draw/RichPainter.h"
#include "draw/SizeLimits.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>

using namespace draw;

namespace {

constexpr QRgb red = 0xFFFF0000;
constexpr QRgb green = 0xFF00FF00;
constexpr QRgb blue = 0xFF0000FF;
// A pixel nothing was painted on reads as this fully transparent value.
constexpr QRgb clear = 0x00000000;

// Room around the object so that pixels outside it can be looked at.
constexpr int pad = 20;

// A 40 by 40 blue rectangle with every other field at the look's defaults, so each test changes
// only what it checks.
RichRectLook squareLook() {
    RichRectLook look;
    look.size = QSizeF(40, 40);
    look.fillColour = blue;
    return look;
}

// The object's pixel (x, y); the object sits at (pad, pad) in the canvas.
struct Canvas {
    // ARGB32 is not premultiplied, so pixel returns the straight colour that the comparisons
    // expect. The 80 by 80 size is the object plus pad on each side.
    QImage image{40 + 2 * pad, 40 + 2 * pad, QImage::Format_ARGB32};
    Canvas() { image.fill(Qt::transparent); }
    QRgb at(int x, int y) const { return image.pixel(x + pad, y + pad); }
    void draw(const std::function<void(QPainter &)> &paint) {
        QPainter painter(&image);
        // The translation makes (0, 0) the object's corner for every paint call, which matches the
        // coordinates at uses.
        painter.translate(pad, pad);
        paint(painter);
    }
};

bool near(QRgb actual, QRgb expected) {
    // Antialiasing and gradients give slightly uneven values, so each channel may differ by up to
    // 12 out of 255.
    const auto close = [](int a, int b) { return std::abs(a - b) <= 12; };
    return close(qAlpha(actual), qAlpha(expected)) && close(qRed(actual), qRed(expected)) &&
           close(qGreen(actual), qGreen(expected)) && close(qBlue(actual), qBlue(expected));
}

::testing::AssertionResult pixelIs(const Canvas &canvas, int x, int y, QRgb expected) {
    const QRgb actual = canvas.at(x, y);
    if (near(actual, expected))
        return ::testing::AssertionSuccess();
    // The colour is printed in hex so the failing channel can be read off directly.
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                         << actual << ", expected " << expected;
}

} // namespace

TEST(RichPainterTest, SolidFillIsOneColourAndGradientRunsTopToBottom) {
    const struct {
        const char *what;
        std::optional<QRgb> gradientEnd;
        QRgb top;
        QRgb bottom;
    } cases[] = {
        {"solid", std::nullopt, blue, blue},
        {"gradient", red, blue, red},
    };
    for (const auto &c : cases) {
        RichRectLook look = squareLook();
        look.gradientEnd = c.gradientEnd;
        Canvas canvas;
        canvas.draw([&](QPainter &p) { paintRichRect(p, look); });
        // Rows 0 and 39 are the object's first and last rows, and the gradient runs from
        // fillColour at the top to gradientEnd at the bottom. Row -1 lies just above the object
        // and must stay untouched.
        EXPECT_TRUE(pixelIs(canvas, 20, 0, c.top)) << c.what;
        EXPECT_TRUE(pixelIs(canvas, 20, 39, c.bottom)) << c.what;
        EXPECT_TRUE(pixelIs(canvas, 20, -1, clear)) << c.what;
    }
}

TEST(RichPainterTest, BorderIsDrawnOnlyAlongTheChosenSides) {
    const struct {
        const char *what;
        unsigned sides;
    } cases[] = {
        {"all", AllSides},
        {"bottom", SideBottom},
        {"right", SideRight},
        {"top and bottom", SideTop | SideBottom},
        {"left and right", SideLeft | SideRight},
        {"top and right", SideTop | SideRight},
    };
    for (const auto &c : cases) {
        RichRectLook look = squareLook();
        // A clear fill leaves only the border visible, so the centre pixel must stay transparent
        // in every case.
        look.fillColour = clear;
        look.borderColour = red;
        look.borderWidth = 4;
        look.sides = c.sides;
        Canvas canvas;
        canvas.draw([&](QPainter &p) { paintRichRect(p, look); });
        const auto expected = [&](unsigned side) { return (c.sides & side) ? red : clear; };
        // Each pixel one in from an edge lies inside the 4-pixel border band, and it must be red
        // only when that side is chosen.
        EXPECT_TRUE(pixelIs(canvas, 20, 1, expected(SideTop))) << c.what;
        EXPECT_TRUE(pixelIs(canvas, 20, 38, expected(SideBottom))) << c.what;
        EXPECT_TRUE(pixelIs(canvas, 1, 20, expected(SideLeft))) << c.what;
        EXPECT_TRUE(pixelIs(canvas, 38, 20, expected(SideRight))) << c.what;
        EXPECT_TRUE(pixelIs(canvas, 20, 20, clear)) << c.what;
    }
}

TEST(RichPainterTest, GlowShowsAroundTheRectangleOnlyWhenOn) {
    for (const bool on : {true, false}) {
        RichRectLook look = squareLook();
        look.glowColour = green;
        look.glowWidth = 10;
        look.glowSoftness = 1;
        look.glowOn = on;
        GlowCache glow;
        Canvas canvas;
        // The glow is painted first so that the rectangle painted after it hides the inside of the
        // halo.
        canvas.draw([&](QPainter &p) {
            glow.paint(p, look);
            paintRichRect(p, look);
        });
        // This pixel is two above the top edge, well inside the 10-pixel glow. With the glow on it
        // must be clearly green and partly opaque; with it off it must be empty.
        const QRgb beside = canvas.at(20, -2);
        if (on) {
            EXPECT_GT(qAlpha(beside), 100);
            EXPECT_GT(qGreen(beside), 200);
            EXPECT_EQ(qRed(beside), 0);
        } else {
            EXPECT_EQ(qAlpha(beside), 0);
        }
        // Row -19 is 19 pixels out, past the glow width of 10, so it stays clear either way.
        EXPECT_TRUE(pixelIs(canvas, 20, -(pad - 1), clear)) << "beyond the glow width, on=" << on;
        EXPECT_TRUE(pixelIs(canvas, 20, 20, blue)) << "the rectangle covers its glow, on=" << on;
    }
}

TEST(RichPainterTest, GlowMarginCoversTheGlowWidth) {
    RichRectLook look = squareLook();
    // No glow width gives no margin. The margin is at least the glow width, and the halo image is
    // the object size plus the whole-number margin on each side.
    EXPECT_EQ(glowMargin(look), 0);
    look.glowWidth = 7.5;
    EXPECT_GE(glowMargin(look), 7.5);
    const QImage halo = GlowCache().image(look);
    EXPECT_EQ(halo.size(), QSize(40 + 2 * int(glowMargin(look)), 40 + 2 * int(glowMargin(look))));
}

TEST(RichPainterTest, TheHaloOfAnySizeOrGlowFromAPageStaysBounded) {
    // A page can carry any number, so huge, infinite, NaN and negative values are tried here. The
    // margin must stay within MaxGlowWidth + 1, and the halo must stay within the object plus that
    // margin on each side.
    const qreal inf = std::numeric_limits<qreal>::infinity();
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    const struct {
        QSizeF size;
        qreal glowWidth;
        qreal softness;
    } cases[] = {
        {{40, 40}, 2147483647, 214748364},
        {{40, 40}, 100000, 10000},
        {{-5, 40}, 10, 1},
        {{40, 40}, inf, inf},
        {{nan, 40}, nan, nan},
    };
    // The largest valid size among the cases is 40, so no halo side may exceed 40 plus twice the
    // largest margin.
    const int largest = int(40 + 2 * (draw::limits::MaxGlowWidth + 1));
    for (const auto &c : cases) {
        RichRectLook look = squareLook();
        look.size = c.size;
        look.glowWidth = c.glowWidth;
        look.glowSoftness = c.softness;
        look.glowOn = true;
        EXPECT_LE(glowMargin(look), draw::limits::MaxGlowWidth + 1) << c.glowWidth;
        const QImage halo = GlowCache().image(look);
        EXPECT_LE(halo.width(), largest) << c.size.width() << " " << c.glowWidth;
        EXPECT_LE(halo.height(), largest) << c.size.height() << " " << c.glowWidth;
    }
}

TEST(RichPainterTest, SizesFromOutsideAreClampedBeforeTheyBecomePixels) {
    const qreal max = draw::limits::MaxExtent;
    const struct {
        QSizeF wanted;
        QSizeF clamped;
    } cases[] = {
        {{40, 30}, {40, 30}},
        {{1e9, -7}, {max, 0}},
        {{std::numeric_limits<qreal>::infinity(), std::numeric_limits<qreal>::quiet_NaN()}, {0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(draw::limits::size(c.wanted), c.clamped) << c.wanted.width();
}

TEST(RichPainterTest, GlowImageIsReusedUntilItsShapeChanges) {
    const struct {
        const char *what;
        std::function<void(RichRectLook &)> change;
        bool reused;
    } cases[] = {
        {"nothing", [](RichRectLook &) {}, true},
        {"caption", [](RichRectLook &l) { l.caption.text = QStringLiteral("Go"); }, true},
        {"fill", [](RichRectLook &l) { l.gradientEnd = red; }, true},
        {"border", [](RichRectLook &l) { l.borderWidth = 3; }, true},
        {"glow switched off", [](RichRectLook &l) { l.glowOn = false; }, true},
        {"glow colour", [](RichRectLook &l) { l.glowColour = red; }, false},
        {"glow width", [](RichRectLook &l) { l.glowWidth = 12; }, false},
        {"softness", [](RichRectLook &l) { l.glowSoftness = 2; }, false},
        {"size", [](RichRectLook &l) { l.size = QSizeF(50, 40); }, false},
        {"radius", [](RichRectLook &l) { l.radius = 8; }, false},
    };
    // Each case starts a fresh cache from the same glowing look and changes exactly one field.
    // Only glow colour, glow width, softness, size and radius should force a new halo.
    for (const auto &c : cases) {
        RichRectLook look = squareLook();
        look.glowColour = green;
        look.glowWidth = 10;
        look.glowSoftness = 1;
        look.glowOn = true;
        GlowCache glow;
        // cacheKey stays the same while the cache hands back the same image, so an equal key shows
        // the halo was not rebuilt.
        const qint64 first = glow.image(look).cacheKey();
        c.change(look);
        EXPECT_EQ(glow.image(look).cacheKey() == first, c.reused) << c.what;
    }
}

TEST(RichPainterTest, SwitchPaintsBodyAndKnob) {
    RichSwitchLook look;
    look.size = QSizeF(40, 20);
    look.bodyColour = blue;
    // The knob covers (4, 2) to (24, 18) in the 40 by 20 body. Point (14, 10) lies inside it,
    // while (32, 10) and (14, 0) are body pixels outside the knob.
    look.knob = QRectF(4, 2, 20, 16);
    look.knobColour = red;
    Canvas canvas;
    canvas.draw([&](QPainter &p) { paintRichSwitch(p, look); });
    EXPECT_TRUE(pixelIs(canvas, 14, 10, red));
    EXPECT_TRUE(pixelIs(canvas, 32, 10, blue));
    EXPECT_TRUE(pixelIs(canvas, 14, 0, blue));
}
