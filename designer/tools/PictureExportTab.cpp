/*
 * Builds the tab's controls and keeps one picture::Sample in step with them. Each change to a spin
 * box, colour box or check box calls applyControls, which copies all values into m_sample and
 * hands it to the preview. prepare and setSize set several controls at once while m_preparing is
 * true, so the per-change calls return early and one applyControls runs at the end. prepare loads
 * a rectangle's look, and sample and sampleSize give the export tool what to render.
 */
#include "PictureExportTab.h"

#include "DialogButtons.h"

#include "ColourBox.h"
#include "SamplePreview.h"
#include "base/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace msg = studio::messages::picture;

namespace studio {

namespace {

constexpr QRgb LightSkyBlue = 0xFF87CEFA;
constexpr QRgb Turquoise = 0xFF40E0D0;
constexpr int MaxRound = 800;
constexpr int MaxShadowDistance = 100;
constexpr int MaxSoftness = 100;
constexpr int StartShadowSoftness = 10;
constexpr int StartGlowSoftness = 7;
// Boxes of softness show ten times the value applied.
constexpr qreal SoftnessSteps = 10;
// A rectangle without a glow of its own glows this far when the glow is ticked.
constexpr qreal StartGlowWidth = 10;
constexpr QSize PreviewArea(560, 300);

// One preset: the caption shown on its button and the width and height it puts into the two boxes.
struct SizeButton {
    const char *caption;
    QSize size;
};
// Captions go through QString::fromLatin1, so they must stay Latin-1 text.
constexpr SizeButton SizeButtons[] = {{"128*128", {128, 128}}, {"256*128", {256, 128}},
                                      {"1024", {1024, 768}},   {"1920", {1920, 1080}},
                                      {"2048", {2048, 1536}},  {"4K", {4096, 2160}}};

// The range is set before the value, so a starting value inside the range is kept as given;
// QSpinBox clamps any value outside it.
QSpinBox *numberBox(int minimum, int maximum, int value) {
    auto *box = new QSpinBox;
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

} // namespace

// Both softness boxes start at box units: 10 and 7 become 1.0 and 0.7 once divided by
// SoftnessSteps. Shadow colour and distance start from a default picture::Shadow.
PictureExportTab::PictureExportTab(QWidget *parent)
    : QWidget(parent), m_preview(new SamplePreview(PreviewArea)),
      m_width(numberBox(1, picture::MaxTypedSide, 256)),
      m_height(numberBox(1, picture::MaxTypedSide, 128)), m_main(new ColourBox(LightSkyBlue)),
      m_gradient(new ColourBox(LightSkyBlue)), m_round(numberBox(0, MaxRound, 0)),
      m_shadow(new QCheckBox(ui(msg::Shadow))),
      m_shadowColour(new ColourBox(picture::Shadow().colour)),
      m_shadowDistance(numberBox(1, MaxShadowDistance, picture::Shadow().distance)),
      m_shadowSoftness(numberBox(0, MaxSoftness, StartShadowSoftness)),
      m_glow(new QCheckBox(ui(msg::Glow))), m_glowColour(new ColourBox(Turquoise)),
      m_glowSoftness(numberBox(0, MaxSoftness, StartGlowSoftness)),
      m_withText(new QCheckBox(ui(msg::WithText))),
      m_doublePixels(new QCheckBox(ui(msg::DoublePixels))) {
    m_width->setObjectName(QStringLiteral("SampleWidth"));
    m_height->setObjectName(QStringLiteral("SampleHeight"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 1);
    layout->addLayout(sizeRow());
    layout->addLayout(effectRows());
    layout->addLayout(okCancelRow(this));

    // Connections are made only after every control has its starting value, so building the
    // controls never calls applyControls half-way.
    for (QSpinBox *box :
         {m_width, m_height, m_round, m_shadowDistance, m_shadowSoftness, m_glowSoftness})
        connect(box, &QSpinBox::valueChanged, this, &PictureExportTab::applyControls);
    for (ColourBox *box : {m_main, m_gradient, m_shadowColour, m_glowColour})
        connect(box, &ColourBox::colourChosen, this, &PictureExportTab::applyControls);
    for (QCheckBox *box : {m_shadow, m_glow, m_withText, m_doublePixels})
        connect(box, &QCheckBox::toggled, this, &PictureExportTab::applyControls);
    // Fills the sample once from the starting values, so the preview shows them before the first
    // change.
    applyControls();
}

QLayout *PictureExportTab::sizeRow() {
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(ui(msg::Width)));
    row->addWidget(m_width);
    row->addWidget(new QLabel(ui(msg::Height)));
    row->addWidget(m_height);
    // Each lambda captures its preset by value, so the button keeps its size after sizeRow
    // returns.
    for (const SizeButton &choice : SizeButtons) {
        auto *button = new QPushButton(QString::fromLatin1(choice.caption));
        connect(button, &QPushButton::clicked, this,
                [this, choice] { setSize(choice.size.width(), choice.size.height()); });
        row->addWidget(button);
    }
    auto *swap = new QPushButton(ui(msg::Swap));
    // Both values are read before setSize writes either, so 256 by 128 becomes 128 by 256.
    connect(swap, &QPushButton::clicked, this,
            [this] { setSize(m_height->value(), m_width->value()); });
    row->addWidget(swap);
    return row;
}

QLayout *PictureExportTab::effectRows() {
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(ui(msg::MainColour)), 0, 0);
    grid->addWidget(m_main, 0, 1);
    grid->addWidget(new QLabel(ui(msg::Gradient)), 0, 2);
    grid->addWidget(m_gradient, 0, 3);
    grid->addWidget(new QLabel(ui(msg::Round)), 0, 4);
    grid->addWidget(m_round, 0, 5);
    grid->addWidget(m_shadow, 1, 0);
    grid->addWidget(m_shadowColour, 1, 1);
    grid->addWidget(new QLabel(ui(msg::Distance)), 1, 2);
    grid->addWidget(m_shadowDistance, 1, 3);
    grid->addWidget(new QLabel(ui(msg::Softness)), 1, 4);
    grid->addWidget(m_shadowSoftness, 1, 5);
    grid->addWidget(m_glow, 2, 0);
    grid->addWidget(m_glowColour, 2, 1);
    grid->addWidget(new QLabel(ui(msg::Softness)), 2, 4);
    grid->addWidget(m_glowSoftness, 2, 5);
    grid->addWidget(m_withText, 3, 0);
    // The double-pixels box spans columns 1 to 3 of row 3.
    grid->addWidget(m_doublePixels, 3, 1, 1, 3);
    return grid;
}

// Setting the width alone fires valueChanged and would apply a half-changed size. With m_preparing
// set, a preset such as 1920 by 1080 is applied once, as a pair.
void PictureExportTab::setSize(int width, int height) {
    m_preparing = true;
    m_width->setValue(width);
    m_height->setValue(height);
    m_preparing = false;
    applyControls();
}

// The whole look is copied, including fields that no control shows.
void PictureExportTab::prepare(const draw::RichRectLook &look, QRgb gradientEnd) {
    m_preparing = true;
    m_sample.look = look;
    // glowWidth has no control, and applyControls never touches it, so it keeps the value set
    // here.
    if (m_sample.look.glowWidth <= 0)
        m_sample.look.glowWidth = StartGlowWidth;
    // Sides are rounded for the boxes: a width of 100.6 shows as 101. A side beyond
    // picture::MaxTypedSide is clamped by the box.
    m_width->setValue(qRound(look.size.width()));
    m_height->setValue(qRound(look.size.height()));
    m_main->setColour(look.fillColour);
    m_gradient->setColour(gradientEnd);
    m_round->setValue(qRound(look.radius));
    // m_glowGiven is set after the first prepare, even when that rectangle's glow colour had zero
    // alpha. Later rectangles never change the glow colour, so a colour the user picked stays.
    if (!m_glowGiven && qAlpha(look.glowColour) != 0)
        m_glowColour->setColour(look.glowColour);
    m_glowGiven = true;
    // Text starts hidden each time a rectangle is prepared.
    m_withText->setChecked(false);
    m_preparing = false;
    applyControls();
}

// Rounds the drawn size that applyControls stored after picture::drawnSide, not the values typed
// in the boxes.
QSize PictureExportTab::sampleSize() const {
    return m_sample.look.size.toSize();
}

// Returns while prepare or setSize are filling controls; both call this once they are done.
void PictureExportTab::applyControls() {
    if (m_preparing)
        return;
    draw::RichRectLook &look = m_sample.look;
    // Typed sides go through picture::drawnSide, so look.size can differ from the box values.
    look.size = QSizeF(picture::drawnSide(m_width->value()), picture::drawnSide(m_height->value()));
    look.fillColour = m_main->colour();
    look.gradientEnd = m_gradient->colour();
    look.radius = m_round->value();

    picture::Shadow &shadow = m_sample.shadow;
    shadow.on = m_shadow->isChecked();
    // While the shadow is off, its controls are disabled but their values are still copied, so
    // ticking the box again brings back the same shadow.
    for (QWidget *box :
         std::initializer_list<QWidget *>{m_shadowColour, m_shadowDistance, m_shadowSoftness})
        box->setEnabled(shadow.on);
    shadow.colour = m_shadowColour->colour();
    shadow.distance = m_shadowDistance->value();
    // A box value of 10 gives softness 1.0; 7 gives 0.7.
    shadow.softness = m_shadowSoftness->value() / SoftnessSteps;

    look.glowOn = m_glow->isChecked();
    m_glowColour->setEnabled(look.glowOn);
    m_glowSoftness->setEnabled(look.glowOn);
    look.glowColour = m_glowColour->colour();
    look.glowSoftness = m_glowSoftness->value() / SoftnessSteps;

    m_sample.textShown = m_withText->isChecked();
    m_sample.pixelScale = m_doublePixels->isChecked() ? 2 : 1;
    m_preview->setSample(m_sample);
}

} // namespace studio
