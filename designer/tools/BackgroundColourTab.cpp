#include "BackgroundColourTab.h"

#include "ColourBox.h"
#include "base/Messages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace studio {

using studio::ui;

BackgroundColourTab::BackgroundColourTab(QWidget *parent)
    : QWidget(parent), m_first(new ColourBox), m_second(new ColourBox),
      m_useGradient(new QCheckBox(ui("渐变"))), m_removePicture(new QCheckBox(ui("去掉背景图片"))) {
    auto *form = new QFormLayout(this);
    form->addRow(ui("颜色 1:"), m_first);
    form->addRow(ui("颜色 2:"), m_second);
    form->addRow(m_useGradient);
    form->addRow(m_removePicture);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    connect(ok, &QPushButton::clicked, this, &BackgroundColourTab::okClicked);
    connect(cancel, &QPushButton::clicked, this, &BackgroundColourTab::cancelClicked);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
}

void BackgroundColourTab::prepare(QRgb colour, std::optional<QRgb> gradientEnd, bool hasPicture) {
    m_first->setColour(colour);
    m_second->setColour(gradientEnd.value_or(colour));
    m_useGradient->setChecked(gradientEnd.has_value());
    m_removePicture->setChecked(false);
    m_removePicture->setVisible(hasPicture);
}

QRgb BackgroundColourTab::colour() const {
    return m_first->colour();
}

std::optional<QRgb> BackgroundColourTab::gradientEnd() const {
    return m_useGradient->isChecked() ? std::optional<QRgb>(m_second->colour()) : std::nullopt;
}

bool BackgroundColourTab::removesPicture() const {
    return !m_removePicture->isHidden() && m_removePicture->isChecked();
}

} // namespace studio
