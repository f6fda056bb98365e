/*
 * A push button painted as a colour swatch. A click opens the colour dialog, and only a colour the
 * user confirms is kept and announced.
 */
#include "ColourBox.h"

#include "base/ColourSwatch.h"

#include <QColorDialog>

namespace studio {

namespace {
constexpr int BoxWidth = 120;
}

ColourBox::ColourBox(QRgb colour, QWidget *parent) : QPushButton(parent), m_colour(colour) {
    setMinimumWidth(BoxWidth);
    paintSwatch(this, m_colour);
    connect(this, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(QColor::fromRgba(m_colour), this);
        // A cancelled dialog returns an invalid colour, which leaves the box unchanged.
        if (!chosen.isValid())
            return;
        setColour(chosen.rgba());
        emit colourChosen(m_colour);
    });
}

// Repaints without emitting colourChosen, which is sent only for the user's choice.
void ColourBox::setColour(QRgb colour) {
    m_colour = colour;
    paintSwatch(this, m_colour);
}

} // namespace studio
