#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QVector>

// Picture functions behind the cut-away effects of knobs and level displays.
namespace Image_functions {

// Makes transparent the sector swept clockwise from straight down through
// `angle` degrees around the picture's centre.
void ClearPolyByAngle(QImage &bitmap, int angle);

// Makes the pixels of `area` (clipped to the picture) transparent.
void ClearRect(QImage &bitmap, const QRect &area);

// Shows `percent` (0..100) of a level display's picture by making the rest
// transparent: a flat display fills from the left, an upright one (narrower
// than high) from the bottom. Returns the value the display keeps, which an
// upright one counts from the top.
int ShowPart(QImage &bitmap, int percent, bool upright);

// Even-odd ray test; fewer than three points is never inside.
bool IsPtInPoly(double x, double y, const QVector<QPointF> &points);

} // namespace Image_functions
