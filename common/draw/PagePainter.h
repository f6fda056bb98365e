#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>

class QPainter;

// Drawing of the page's pictures and texts, shared by the player and the
// designer so that both show every page with the same pixels.
namespace draw {

// A page text: one line in the box it is given.
struct TextLook {
    QString text;
    int pixelSize = 12;
    QColor colour = Qt::transparent;
    Qt::Alignment alignment = Qt::AlignCenter;
};

QFont textFont(int pixelSize);
// The box a single line of the text takes, its margins included.
QSize textExtent(const TextLook &look);
void paintText(QPainter &painter, const QRectF &box, const TextLook &look);

// A picture stretched to its box.
void paintPicture(QPainter &painter, const QRectF &box, const QImage &picture);

// Where the caption of a picture of this size goes (its `Pos`: 0 centred on
// it, 1 below, 2 right, 3 left, 4 above) and how it is aligned there;
// nothing for another value.
struct CaptionPlace {
    QRectF box;
    Qt::Alignment alignment;
};
std::optional<CaptionPlace> captionPlace(int pos, const QSizeF &pictureSize, const QSize &textSize);

// The knob keeps this distance from the switch body's left and right ends.
inline constexpr qreal SwitchKnobInset = 4;
// The knob of a switch body of this size, at the end it rests at when on or off.
QRectF switchKnob(const QSizeF &bodySize, bool on);
// The left of a knob of that width at the end it rests at.
qreal switchKnobLeft(const QSizeF &bodySize, qreal knobWidth, bool on);

} // namespace draw
