/*
 * Lets the user choose a background fill: one colour, or a gradient between two, with a preview
 * redrawn on every change. It also offers to remove the background picture, but only when there is
 * one. prepare() loads the current values into the widgets and redraws. colour(), gradientEnd()
 * and removesPicture() read the widgets as the user left them.
 */
#include "BackgroundColourTab.h"

#include "DialogButtons.h"

#include "ColourBox.h"
#include "SamplePreview.h"
#include "base/Messages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace studio {

using studio::ui;

namespace {
// Used both as the preview widget's size and as the sample's size, so the whole sample fits.
constexpr QSize PreviewArea(240, 120);
}

BackgroundColourTab::BackgroundColourTab(QWidget *parent)
    : QWidget(parent), m_preview(new SamplePreview(PreviewArea)), m_first(new ColourBox),
      m_second(new ColourBox), m_useGradient(new QCheckBox(ui("渐变"))),
      m_removePicture(new QCheckBox(ui("去掉背景图片"))) {
    auto *form = new QFormLayout(this);
    form->addRow(m_preview);
    form->addRow(ui("颜色 1:"), m_first);
    form->addRow(ui("颜色 2:"), m_second);
    form->addRow(m_useGradient);
    form->addRow(m_removePicture);
    form->addRow(okCancelRow(this));
    connect(m_first, &ColourBox::colourChosen, this, &BackgroundColourTab::showChoice);
    connect(m_second, &ColourBox::colourChosen, this, &BackgroundColourTab::showChoice);
    connect(m_useGradient, &QCheckBox::toggled, this, &BackgroundColourTab::showChoice);
}

// The second colour box is usable only while the gradient is on. The preview's end colour is empty
// otherwise.
void BackgroundColourTab::showChoice() {
    m_second->setEnabled(m_useGradient->isChecked());
    picture::Sample sample;
    sample.look.size = PreviewArea;
    sample.look.fillColour = colour();
    sample.look.gradientEnd = gradientEnd();
    m_preview->setSample(sample);
}

void BackgroundColourTab::prepare(QRgb colour, std::optional<QRgb> gradientEnd, bool hasPicture) {
    m_first->setColour(colour);
    // Without a gradient, the second box starts at the first colour, so turning the gradient on
    // begins as a flat fill.
    m_second->setColour(gradientEnd.value_or(colour));
    m_useGradient->setChecked(gradientEnd.has_value());
    // Picture removal is unchecked at every prepare, so it never carries over from an earlier use.
    m_removePicture->setChecked(false);
    m_removePicture->setVisible(hasPicture);
    showChoice();
}

QRgb BackgroundColourTab::colour() const {
    return m_first->colour();
}

std::optional<QRgb> BackgroundColourTab::gradientEnd() const {
    return m_useGradient->isChecked() ? std::optional<QRgb>(m_second->colour()) : std::nullopt;
}

bool BackgroundColourTab::removesPicture() const {
    // A hidden box never counts as removal, even if it is checked.
    return !m_removePicture->isHidden() && m_removePicture->isChecked();
}

} // namespace studio
