#pragma once

#include "draw/RichPainter.h"

#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>

// Saving a drawn rich rectangle as a picture file, for use as a button
// picture elsewhere: the sample, its shadow, the preview's scale and the
// file.
namespace studio::picture {

// The sizes the dialog offers: typed from 1 to this, drawn up to what the
// painter draws.
inline constexpr int MaxTypedSide = 6553500;

// The dialog's shadow: light slate grey, 3 pixels away towards the lower
// right, at 60 % opacity.
struct Shadow {
    bool on = false;
    QRgb colour = 0xFF778899;
    int distance = 3;
    // The box's value / 10.
    qreal softness = 1.0;
    qreal opacity = 0.6;
};

// The sample as it is saved: the rectangle with its glow (in the look) and
// the shadow, its caption shown only when asked.
struct Sample {
    draw::RichRectLook look;
    Shadow shadow;
    bool textShown = false;
    // Pixels of the picture per pixel of the sample: 2 for high-density panels.
    int pixelScale = 1;
};

// A typed side as the sample takes it: at least 1, at most what is drawn.
int drawnSide(qint64 typed);
// The preview's scale: 1 when the sample fits the area, else the smaller of
// area / sample along the side that does not fit.
qreal previewScale(const QSizeF &sample, const QSizeF &area);
// "img_" + width + "x" + height + "_" + the rectangle's tag, and "@2x" for
// a picture of twice the pixels.
QString proposedName(const QSize &size, int tag, int pixelScale = 1);

// Paints the sample with its top-left corner at the painter's origin.
void paintSample(QPainter &painter, const Sample &sample);
// The sample drawn into a picture exactly its size times its pixel scale,
// at most the largest drawn side a side.
QImage renderSample(const Sample &sample);
// Writes the picture whole or not at all, as PNG or JPEG after the file's
// extension (PNG for any other). False with the reason.
bool savePicture(const QImage &picture, const QString &path, QString *error);

} // namespace studio::picture
