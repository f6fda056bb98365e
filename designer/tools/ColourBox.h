#pragma once

#include <QPushButton>
#include <QRgb>

namespace studio {

// A button that shows a colour and lets the user choose another.
class ColourBox : public QPushButton {
    Q_OBJECT
public:
    explicit ColourBox(QRgb colour = 0xFFFFFFFF, QWidget *parent = nullptr);

    QRgb colour() const { return m_colour; }
    void setColour(QRgb colour);

signals:
    // The user chose a colour.
    void colourChosen(QRgb colour);

private:
    QRgb m_colour;
};

} // namespace studio
