#pragma once

#include <QColor>
#include <QPushButton>

namespace studio {

// A button that shows a colour to be chosen.
inline void paintSwatch(QPushButton *button, QRgb colour) {
    button->setStyleSheet(
        QStringLiteral("background: %1;").arg(QColor::fromRgba(colour).name(QColor::HexArgb)));
}

} // namespace studio
