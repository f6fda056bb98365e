/*
 * Checks the picture export tools: the helpers that scale a sample into a preview area, propose a
 * file name, render a sample and save it, and the PictureExportTab and BackgroundColourTab widgets
 * driven through their child buttons, check boxes and colour boxes. Widget tests call prepare with
 * a look and a colour before touching any control. They then read the tab's sample back and render
 * it with picture::renderSample to compare sizes or pixels. Controls are found by their visible
 * text, so the captions written in the tests must match the tabs' own.
 */
#include "project/PictureExport.h"
#include "TempFolder.h"
#include "tools/BackgroundColourTab.h"
#include "tools/ColourBox.h"
#include "tools/PictureExportTab.h"
#include "tools/SamplePreview.h"

#include <QCheckBox>
#include <QImageReader>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace studio;

namespace {

// Builds a rounded, filled rectangle look of the given size; the caption stays empty unless text
// is passed, which lets tests render the same look with and without text.
draw::RichRectLook rectangle(QSizeF size, const QString &text = QString()) {
    draw::RichRectLook look;
    look.size = size;
    look.radius = 12;
    look.fillColour = 0xFF3366CC;
    look.caption.text = text;
    look.caption.pixelSize = 40;
    look.caption.colour = 0xFFFFFFFF;
    return look;
}

// One previewScale case: the expected factor is the largest one, never above 1 in these cases, at
// which the sample fits inside the area.
struct ScaleCase {
    const char *name;
    QSizeF sample;
    QSizeF area;
    qreal scale;
};

class PreviewScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PreviewScale, FitsTheSampleIntoTheArea) {
    EXPECT_DOUBLE_EQ(picture::previewScale(GetParam().sample, GetParam().area), GetParam().scale);
}

// TooHigh: 300/600 = 0.5 limits before 560/100. BothTheSmaller: 300/1080 ≈ 0.278 is below 560/1920
// ≈ 0.292, so the smaller ratio wins. Fits stays at 1 rather than enlarging a sample that already
// fits.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PreviewScale,
    ::testing::Values(ScaleCase{"Fits", {300, 100}, {560, 300}, 1},
                      ScaleCase{"TooWide", {300, 100}, {200, 300}, 200.0 / 300},
                      ScaleCase{"TooHigh", {100, 600}, {560, 300}, 0.5},
                      ScaleCase{"BothTheSmaller", {1920, 1080}, {560, 300}, 300.0 / 1080}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PictureExport, ProposesSizeAndTag) {
    // The name is img_, width x height, an underscore and the tag number; a third argument of 2
    // appends @2x.
    EXPECT_EQ(picture::proposedName(QSize(256, 128), 12), QStringLiteral("img_256x128_12"));
    EXPECT_EQ(picture::proposedName(QSize(256, 128), 12, 2), QStringLiteral("img_256x128_12@2x"));
}

// Finds a push button of the tab by its text; if none matches, it records a non-fatal failure
// naming the caption and returns null.
QPushButton *buttonNamed(QWidget &tab, const QString &caption) {
    for (QPushButton *button : tab.findChildren<QPushButton *>()) {
        if (button->text() == caption)
            return button;
    }
    ADD_FAILURE() << caption.toStdString();
    return nullptr;
}

struct SizeButtonCase {
    const char *caption;
    QSize size;
};

class SizeButtons : public ::testing::TestWithParam<SizeButtonCase> {};

TEST_P(SizeButtons, SetTheSampleSize) {
    PictureExportTab tab;
    tab.prepare(rectangle({300, 100}), 0xFFFFFFFF);
    buttonNamed(tab, QString::fromUtf8(GetParam().caption))->click();
    EXPECT_EQ(tab.sampleSize(), GetParam().size);
}

// The two small buttons give exactly their sizes; 1024 and 2048 take a 4:3 height, 1920 gives
// 1920x1080 and 4K gives 4096x2160.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SizeButtons,
    ::testing::Values(SizeButtonCase{"128*128", {128, 128}}, SizeButtonCase{"256*128", {256, 128}},
                      SizeButtonCase{"1024", {1024, 768}}, SizeButtonCase{"1920", {1920, 1080}},
                      SizeButtonCase{"2048", {2048, 1536}}, SizeButtonCase{"4K", {4096, 2160}}));

TEST(PictureExportTab, SwapsWidthAndHeight) {
    PictureExportTab tab;
    tab.prepare(rectangle({300, 100}), 0xFFFFFFFF);
    buttonNamed(tab, QStringLiteral("1920"))->click();
    // The swap button exchanges the 1920x1080 just chosen into 1080x1920.
    buttonNamed(tab, QStringLiteral("宽高互换"))->click();
    EXPECT_EQ(tab.sampleSize(), QSize(1080, 1920));
}

TEST(PictureExportTab, ShowsAWideRectangleScaledAndKeepsItsSize) {
    PictureExportTab tab;
    // The preview is sized before prepare, so the scale is computed for a 200x300 area: 200/300
    // for a 300-wide sample. The rendered picture keeps the sample's own 300x100, whatever the
    // preview shows.
    tab.preview().setFixedSize(200, 300);
    tab.prepare(rectangle({300, 100}), 0xFFFFFFFF);
    EXPECT_DOUBLE_EQ(tab.preview().scale(), 200.0 / 300);
    EXPECT_EQ(picture::renderSample(tab.sample()).size(), QSize(300, 100));
}

TEST(PictureExportTab, StartsShadowAndGlowOffWithTheirSoftnessByTen) {
    PictureExportTab tab;
    tab.prepare(rectangle({300, 100}), 0xFFFFFFFF);
    // Both effects start off even though their parameters already hold values; ticking every check
    // box then turns on the shadow, the glow and the text.
    EXPECT_FALSE(tab.sample().shadow.on);
    EXPECT_FALSE(tab.sample().look.glowOn);
    EXPECT_DOUBLE_EQ(tab.sample().shadow.softness, 1.0);
    EXPECT_EQ(tab.sample().shadow.distance, 3);
    EXPECT_DOUBLE_EQ(tab.sample().look.glowSoftness, 0.7);
    for (QCheckBox *box : tab.findChildren<QCheckBox *>())
        box->setChecked(true);
    EXPECT_TRUE(tab.sample().shadow.on);
    EXPECT_TRUE(tab.sample().look.glowOn);
    EXPECT_TRUE(tab.sample().textShown);
}

TEST(PictureExportTab, DrawsTwiceThePixelsWhenAskedUpToTheLargestSide) {
    PictureExportTab tab;
    tab.prepare(rectangle({300, 100}, QStringLiteral("OK")), 0xFFFFFFFF);
    const QImage single = picture::renderSample(tab.sample());
    for (QCheckBox *box : tab.findChildren<QCheckBox *>()) {
        // Only the double-pixel box is ticked; the others stay as prepare left them.
        if (box->text() == QStringLiteral("2倍像素 (高密度屏)"))
            box->setChecked(true);
    }
    const QImage doubled = picture::renderSample(tab.sample());
    // 600x200 is the 300x100 sample at twice the pixels.
    EXPECT_EQ(doubled.size(), QSize(600, 200));
    // The same drawing, finer: halved again it is close to the single one.
    const QImage halved =
        doubled.scaled(single.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // (150, 50) is the centre of the 300x100 picture, inside the fill; the summed red, green and
    // blue differences may be at most 3.
    const QColor fine = halved.pixelColor(150, 50);
    const QColor coarse = single.pixelColor(150, 50);
    EXPECT_LE(std::abs(fine.red() - coarse.red()) + std::abs(fine.green() - coarse.green()) +
                  std::abs(fine.blue() - coarse.blue()),
              3);

    picture::Sample large = tab.sample();
    // At twice the pixels, 6000 wide would become 12000; the width is held at 8192 while the
    // height still doubles to 200.
    large.look.size = QSizeF(6000, 100);
    EXPECT_EQ(picture::renderSample(large).size(), QSize(8192, 200));
}

TEST(PictureExportTab, HidesTheTextUntilItIsTicked) {
    PictureExportTab tab;
    tab.prepare(rectangle({300, 100}, QStringLiteral("OK")), 0xFFFFFFFF);
    // Text is off after prepare, so the first rendering must equal one whose caption is cleared
    // outright.
    const QImage withoutText = picture::renderSample(tab.sample());
    picture::Sample bare = tab.sample();
    bare.look.caption.text.clear();
    EXPECT_EQ(withoutText, picture::renderSample(bare));
    for (QCheckBox *box : tab.findChildren<QCheckBox *>()) {
        if (box->text() == QStringLiteral("包括文字"))
            box->setChecked(true);
    }
    // Once the text box is ticked, the caption OK is drawn and the picture differs.
    EXPECT_NE(picture::renderSample(tab.sample()), withoutText);
}

TEST(BackgroundColourTab, PreviewsTheGradientOrTheSolidColour) {
    BackgroundColourTab tab;
    // The fill and gradient end colours passed to prepare appear in the preview's sample.
    tab.prepare(0xFF87CEFA, 0xFFFFFFFF, false);
    EXPECT_EQ(tab.preview().sample().look.fillColour, 0xFF87CEFAu);
    EXPECT_EQ(tab.preview().sample().look.gradientEnd, std::optional<QRgb>(0xFFFFFFFF));
    QCheckBox *gradient = tab.findChild<QCheckBox *>();
    ASSERT_EQ(gradient->text(), QStringLiteral("渐变"));
    // Unticking the gradient drops the end colour and disables the last colour box found; ticking
    // it enables that box again.
    gradient->setChecked(false);
    EXPECT_EQ(tab.preview().sample().look.gradientEnd, std::nullopt);
    EXPECT_FALSE(tab.findChildren<ColourBox *>().constLast()->isEnabled());
    gradient->setChecked(true);
    EXPECT_TRUE(tab.findChildren<ColourBox *>().constLast()->isEnabled());
}

struct SavedCase {
    const char *file;
    const char *format;
};

class SavedPicture : public ::testing::TestWithParam<SavedCase> {};

TEST_P(SavedPicture, HasTheSampleSizeAndTheFormatOfItsExtension) {
    TempFolder folder;
    picture::Sample sample;
    sample.look = rectangle({1920, 1080});
    // Glow and shadow are both on, so saving handles a full 1920x1080 picture with both effects.
    draw::setGlow(sample.look, 12, 0xFFFFD700, true);
    sample.shadow.on = true;
    const QString path = folder.path(QString::fromLatin1(GetParam().file));
    QString error;
    ASSERT_TRUE(picture::savePicture(picture::renderSample(sample), path, &error))
        << error.toStdString();
    // The reader reports the format found in the written file, so .jpg must have produced JPEG
    // data and the unknown extension PNG data.
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray(GetParam().format));
    EXPECT_EQ(reader.size(), QSize(1920, 1080));
}

// An extension with no known format is saved as PNG.
INSTANTIATE_TEST_SUITE_P(Files, SavedPicture,
                         ::testing::Values(SavedCase{"a.png", "png"}, SavedCase{"a.jpg", "jpeg"},
                                           SavedCase{"a.other", "png"}));

} // namespace
