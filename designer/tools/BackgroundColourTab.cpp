#include "BackgroundColourTab.h"

#include "base/ColourSwatch.h"
#include "base/Messages.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace studio {

using studio::ui;

BackgroundColourTab::BackgroundColourTab(QWidget *parent)
    : QWidget(parent), m_first(swatch(&m_colour)), m_second(swatch(&m_gradient)),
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

QPushButton *BackgroundColourTab::swatch(QRgb *colour) {
    auto *button = new QPushButton;
    button->setMinimumWidth(120);
    connect(button, &QPushButton::clicked, this, [this, button, colour] {
        const QColor chosen = QColorDialog::getColor(QColor::fromRgba(*colour), this);
        if (!chosen.isValid())
            return;
        *colour = chosen.rgba();
        studio::paintSwatch(button, *colour);
    });
    return button;
}

void BackgroundColourTab::prepare(QRgb colour, std::optional<QRgb> gradientEnd, bool hasPicture) {
    m_colour = colour;
    m_gradient = gradientEnd.value_or(colour);
    studio::paintSwatch(m_first, m_colour);
    studio::paintSwatch(m_second, m_gradient);
    m_useGradient->setChecked(gradientEnd.has_value());
    m_removePicture->setChecked(false);
    m_removePicture->setVisible(hasPicture);
}

std::optional<QRgb> BackgroundColourTab::gradientEnd() const {
    return m_useGradient->isChecked() ? std::optional<QRgb>(m_gradient) : std::nullopt;
}

bool BackgroundColourTab::removesPicture() const {
    return !m_removePicture->isHidden() && m_removePicture->isChecked();
}

} // namespace studio
