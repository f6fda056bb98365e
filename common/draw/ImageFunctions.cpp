/*
 * Clears pixels of a QImage to fully transparent zero: a plain rectangle, the part of the picture
 * beyond a percentage, or a pie sector whose size is given in degrees. ClearPolyByAngle asks
 * cutFor how to cut a sector, then clears whole rectangles at once and tests only the pixels of
 * one leftover region against a triangle with IsPtInPoly. The sector starts straight down from the
 * centre and turns through left, up and right as the angle grows. Every write first brings the
 * image to premultiplied ARGB32, so a scan line can be written as QRgb values and a zero is
 * transparent black.
 */
#include "draw/ImageFunctions.h"

#include <algorithm>
#include <cmath>

namespace Image_functions {

namespace {

// The sector's edge has always been computed with this value of pi, and
// knob pictures line up with that edge.
constexpr double roughPi = 3.14;

// Tangent of whole degrees using roughPi, so t(45) is about 0.9992 and not exactly 1; with cy = 50
// that still rounds to 50.
double t(int degrees) {
    return std::tan(degrees * roughPi / 180);
}

// Halves round to even, as everywhere in the project's numbers.
int R(double v) {
    // lrint follows the current rounding mode, nearest-even by default: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int>(std::lrint(v));
}

// A rectangle given by its edges, right and bottom exclusive.
QRect edges(int left, int top, int right, int bottom) {
    // QRect's two-point form includes its bottom-right corner, hence the minus ones: edges(0, 0,
    // 10, 5) is 10 by 5 pixels.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// What clearing `a` degrees takes: whole areas, then the pixels of `region`
// that fall inside (or outside) the triangle.
struct Cut {
    QVector<QRect> areas;
    QVector<QPointF> triangle;
    QRect region;
    bool clearInside = true;
};

// Integer halves, so an odd size puts the centre left of the middle: W = 101 gives cx = 50. Each
// band below adds the whole quarters already passed to `areas` and leaves one quarter to test
// pixel by pixel.
Cut cutFor(int a, int W, int H) {
    const int cx = W / 2;
    const int cy = H / 2;
    const QPointF centre(cx, cy);
    const QRect lowerLeft = edges(0, cy, cx, H);
    const QRect leftHalf = edges(0, 0, cx, H);
    const QRect upperRight = edges(cx, 0, W, cy);
    const QRect upperLeftPixels = edges(0, 0, cx, cy);
    const QRect upperRightPixels = edges(cx - 1, 0, W, cy);
    const QRect lowerRightPixels = edges(cx + 1, cy, W, H);

    // The triangle runs from the centre down to the bottom edge and back along it by tan(a)·cy.
    // For a 100 by 100 image and a = 30, tan is about 0.577, times 50 rounds to 29, so the corner
    // is (21, 100) and the pixels inside it are cleared.
    if (a <= 45)
        return {{}, {centre, QPointF(cx, H), QPointF(cx - R(t(a) * cy), H)}, lowerLeft, true};
    // Past 45° the cleared part stops being a triangle, so the triangle describes what stays and
    // the pixels outside it are cleared; its points sit at x = -1 so column 0 can still test
    // inside.
    if (a < 90)
        return {
            {}, {centre, QPointF(-1, cy), QPointF(-1, cy + R(t(90 - a) * cx))}, lowerLeft, false};
    // Exact quarter angles need no pixel test: `region` stays empty and only the rectangles are
    // cleared.
    if (a == 90)
        return {{lowerLeft}, {}, {}, true};
    if (a <= 135)
        return {{lowerLeft},
                {centre, QPointF(-1, cy), QPointF(-1, cy - R(t(a - 90) * cx))},
                upperLeftPixels,
                true};
    if (a < 180)
        return {{lowerLeft},
                {centre, QPointF(cx, -1), QPointF(cx - R(t(180 - a) * cy), -1)},
                upperLeftPixels,
                false};
    if (a == 180)
        return {{leftHalf}, {}, {}, true};
    if (a <= 225)
        return {{leftHalf},
                {centre, QPointF(cx - 1, -1), QPointF(cx + R(t(a - 180) * cy), -1)},
                upperRightPixels,
                true};
    if (a < 270)
        return {{leftHalf},
                {centre, QPointF(W, cy), QPointF(W, cy - R(t(270 - a) * cy))},
                upperRightPixels,
                false};
    if (a == 270)
        return {{leftHalf, upperRight}, {}, {}, true};
    if (a <= 315)
        return {{leftHalf, upperRight},
                {centre, QPointF(W, cy), QPointF(W, cy + R(t(a - 270) * cy))},
                lowerRightPixels,
                true};
    if (a < 360)
        return {{leftHalf, upperRight},
                {centre, QPointF(cx, H), QPointF(cx + R(t(360 - a) * cy), H)},
                lowerRightPixels,
                false};
    // Only an angle of exactly 360 gets here, and it clears the whole image.
    return {{edges(0, 0, W, H)}, {}, {}, true};
}

void makeWritable(QImage &bitmap) {
    // Other formats are converted in place, so after any clearing call the caller's image is in
    // premultiplied ARGB32.
    if (bitmap.format() != QImage::Format_ARGB32_Premultiplied)
        bitmap.convertTo(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

void ClearRect(QImage &bitmap, const QRect &area) {
    // Parts outside the image are dropped; when nothing is left the image is neither converted nor
    // touched.
    const QRect clipped = area.intersected(bitmap.rect());
    if (clipped.isEmpty())
        return;
    makeWritable(bitmap);
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        std::fill(line + clipped.left(), line + clipped.right() + 1, QRgb(0));
    }
}

int ShowPart(QImage &bitmap, int percent, bool upright) {
    // Percent is clamped to 0..100. Upright clears rows from the top: height 200 and percent 30
    // give p = 70 and 140 cleared rows, and 70 is returned. Otherwise the columns right of
    // width·p/100 are cleared: width 200 gives left = 60, and p stays 30.
    int p = std::clamp(percent, 0, 100);
    if (upright) {
        p = 100 - p;
        ClearRect(bitmap,
                  QRect(0, 0, bitmap.width(), int(std::lrint(bitmap.height() * p / 100.0))));
    } else {
        const int left = int(std::lrint(bitmap.width() * p / 100.0));
        ClearRect(bitmap, QRect(left, 0, bitmap.width() - left, bitmap.height()));
    }
    return p;
}

void ClearPolyByAngle(QImage &bitmap, int angle) {
    // Angles above 360 wrap, so 370 acts as 10 and 720 becomes 0 and clears nothing; zero and
    // negative angles return at once.
    if (angle > 360)
        angle %= 360;
    if (angle <= 0 || bitmap.isNull())
        return;
    const Cut cut = cutFor(angle, bitmap.width(), bitmap.height());
    for (const QRect &area : cut.areas)
        ClearRect(bitmap, area);

    // Empty for the exact quarter angles and for 360, whose cut has no triangle.
    const QRect region = cut.region.intersected(bitmap.rect());
    if (region.isEmpty())
        return;
    makeWritable(bitmap);
    for (int y = region.top(); y <= region.bottom(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        for (int x = region.left(); x <= region.right(); ++x) {
            // Each pixel is tested at its integer corner coordinates, and it is cleared when being
            // inside the triangle matches clearInside.
            if (IsPtInPoly(x, y, cut.triangle) == cut.clearInside)
                line[x] = 0;
        }
    }
}

// Even-odd test by counting polygon edges crossed to the left of the point. Fewer than three
// points give false, which is what an empty triangle yields. Horizontal edges are skipped, and the
// half-open y range keeps a vertex shared by two edges from counting twice.
bool IsPtInPoly(double x, double y, const QVector<QPointF> &points) {
    if (points.size() < 3)
        return false;
    int crossings = 0;
    for (int i = 0; i < points.size(); ++i) {
        const QPointF &a = points[i];
        const QPointF &b = points[(i + 1) % points.size()];
        if (a.y() == b.y())
            continue;
        if ((a.y() <= y && y < b.y()) || (b.y() <= y && y < a.y())) {
            const double edgeX = a.x() - (a.x() - b.x()) * (a.y() - y) / (a.y() - b.y());
            // Only crossings strictly left of x count, so a point exactly on an edge's crossing is
            // not counted by that edge.
            if (x > edgeX)
                ++crossings;
        }
    }
    return crossings % 2 == 1;
}

} // namespace Image_functions
