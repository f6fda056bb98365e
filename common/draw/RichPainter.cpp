/*
 * Paints rich rectangles and switches, and renders and caches the blurred glow drawn under a
 * rectangle. Both painters fill an outline inset by half the border width, stroke the border, then
 * draw the caption. They do this inside a painter save and restore, so their pen, brush and font
 * do not carry over to later drawing. GlowCache builds the halo as an alpha mask: a grown rounded
 * rectangle, softened by repeated box passes, then tinted. It keeps that image until the clamped
 * shape producing it changes. setGlow and glowMargin supply the width, softness and margin that
 * shape uses.
 */
#include "draw/RichPainter.h"

#include "draw/SizeLimits.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <tuple>
#include <vector>

namespace draw {

namespace {

// A stroke is centred on the outline, so the outline is inset by half the
// border width to keep the border inside the object's bounds.
QRectF outlineOf(const QSizeF &size, qreal borderWidth) {
    // A zero or negative border gives no inset. Example: size 100 x 40 with border 4 yields an
    // outline from (2, 2) to (98, 38).
    const qreal half = borderWidth > 0 ? borderWidth / 2 : 0;
    return QRectF(QPointF(0, 0), size).adjusted(half, half, -half, -half);
}

QBrush fillOf(const RichRectLook &look, const QRectF &outline) {
    // The gradient spans the outline rather than the full size, running straight down from its top
    // edge to its bottom edge.
    if (!look.gradientEnd)
        return QColor::fromRgba(look.fillColour);
    QLinearGradient gradient(outline.topLeft(), outline.bottomLeft());
    gradient.setColorAt(0, QColor::fromRgba(look.fillColour));
    gradient.setColorAt(1, QColor::fromRgba(*look.gradientEnd));
    return gradient;
}

void drawBorder(QPainter &painter, const QRectF &outline, qreal radius, QRgb colour, qreal width,
                unsigned sides) {
    if (width <= 0 || sides == 0)
        return;
    // FlatCap stops the stroke at each line's end instead of extending it by another half width.
    painter.setPen(QPen(QColor::fromRgba(colour), width, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    // Only the full set of sides follows the rounded corners; any other set is drawn as straight
    // lines and takes no account of the radius.
    if (sides == AllSides) {
        painter.drawRoundedRect(outline, radius, radius);
        return;
    }
    // Lines that meet at a corner reach its outer edge so the corner is closed.
    const qreal half = width / 2;
    // With width 4, each line reaches 2 past the outline's corner, which is where the
    // perpendicular stroke's outer edge lies.
    const QRectF reach = outline.adjusted(-half, -half, half, half);
    if (sides & SideTop)
        painter.drawLine(QPointF(reach.left(), outline.top()),
                         QPointF(reach.right(), outline.top()));
    if (sides & SideBottom)
        painter.drawLine(QPointF(reach.left(), outline.bottom()),
                         QPointF(reach.right(), outline.bottom()));
    if (sides & SideLeft)
        painter.drawLine(QPointF(outline.left(), reach.top()),
                         QPointF(outline.left(), reach.bottom()));
    if (sides & SideRight)
        painter.drawLine(QPointF(outline.right(), reach.top()),
                         QPointF(outline.right(), reach.bottom()));
}

void drawCaption(QPainter &painter, const QRectF &box, const Caption &caption) {
    // Sizes of 0 or less are rejected before clamping, since the clamp would raise them to 1 and
    // draw the text.
    if (caption.text.isEmpty() || caption.pixelSize <= 0)
        return;
    // Starting from the painter's current font means only the family, when given, and the size are
    // changed.
    QFont font = painter.font();
    if (!caption.family.isEmpty())
        font.setFamily(caption.family);
    font.setPixelSize(draw::limits::fontPixelSize(caption.pixelSize));
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(caption.colour));
    const int flags = Qt::AlignCenter | (caption.wordWrap ? Qt::TextWordWrap : 0);
    painter.drawText(box, flags, caption.text);
}

// One box-filter pass along a line of count values spaced stride bytes apart.
// Values beyond the ends count as 0: the halo image has a clear margin.
void boxPass(uchar *line, qsizetype stride, int count, int radius, std::vector<int> &buffer) {
    // The line is copied first because it is overwritten in place while later windows still need
    // its original values.
    buffer.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        buffer[size_t(i)] = line[i * stride];
    const int window = 2 * radius + 1;
    int sum = 0;
    // The first window covers values 0..radius; its left half lies before the start and counts as
    // 0.
    for (int i = 0; i <= radius && i < count; ++i)
        sum += buffer[size_t(i)];
    for (int i = 0; i < count; ++i) {
        // The rounded average is always divided by the full window, so values near the ends fade
        // towards 0. Example: radius 1 and the values 0, 255, 0 give 85, 85, 85.
        line[i * stride] = uchar((sum + window / 2) / window);
        // After output i the window slides on by one: value i + radius + 1 enters and value i -
        // radius leaves.
        if (i + radius + 1 < count)
            sum += buffer[size_t(i + radius + 1)];
        if (i - radius >= 0)
            sum -= buffer[size_t(i - radius)];
    }
}

// Three separable box passes come close to a Gaussian blur of 3 x radius.
void blurAlpha(QImage &alpha, int radius) {
    std::vector<int> buffer;
    uchar *bits = alpha.bits();
    const qsizetype stride = alpha.bytesPerLine();
    // Rows and columns are filtered in turn on each pass, and one buffer serves every line.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < alpha.height(); ++y)
            boxPass(bits + y * stride, 1, alpha.width(), radius, buffer);
        for (int x = 0; x < alpha.width(); ++x)
            boxPass(bits + x, stride, alpha.height(), radius, buffer);
    }
}

QImage colourise(const QImage &alpha, QRgb colour) {
    // Each pixel takes the colour's RGB, with the colour's alpha scaled by the mask. A mask of 128
    // under a colour alpha of 255 gives alpha 128, which is then premultiplied as this format
    // requires.
    QImage image(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    const int baseAlpha = qAlpha(colour);
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar *in = alpha.constScanLine(y);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < alpha.width(); ++x)
            out[x] = qPremultiply(
                qRgba(qRed(colour), qGreen(colour), qBlue(colour), baseAlpha * in[x] / 255));
    }
    return image;
}

} // namespace

void setGlow(RichRectLook &look, qreal width, QRgb colour, bool on) {
    // A width of 0 or less switches the glow off but leaves its colour and softness as they were.
    if (width <= 0) {
        look.glowWidth = 0;
        look.glowOn = false;
        return;
    }
    look.glowWidth = width;
    // Example: width 20 gives softness 2.
    look.glowSoftness = width / 10;
    look.glowColour = colour;
    look.glowOn = on;
}

qreal glowMargin(const RichRectLook &look) {
    const qreal width = draw::limits::glowWidth(look.glowWidth);
    // Example: a clamped width of 10.3 gives a margin of 12; a width of 300 is clamped to 256 and
    // gives 257.
    return width > 0 ? std::ceil(width) + 1 : 0;
}

void paintRichRect(QPainter &painter, const RichRectLook &look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outline = outlineOf(look.size, look.borderWidth);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillOf(look, outline));
    // The fill is drawn with no pen before the border, so the border stroke lies on top of the
    // fill's edge.
    painter.drawRoundedRect(outline, look.radius, look.radius);
    drawBorder(painter, outline, look.radius, look.borderColour, look.borderWidth, look.sides);
    drawCaption(painter, QRectF(QPointF(0, 0), look.size), look.caption);
    painter.restore();
}

void paintRichSwitch(QPainter &painter, const RichSwitchLook &look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outline = outlineOf(look.size, look.borderWidth);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(look.bodyColour));
    painter.drawRoundedRect(outline, look.radius, look.radius);
    // A switch always gets a border on all sides, rounded like its body.
    drawBorder(painter, outline, look.radius, look.borderColour, look.borderWidth, AllSides);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(look.knobColour));
    // The knob is drawn from the rectangle the look holds, as given; this function neither derives
    // nor clamps it from the body size.
    painter.drawRoundedRect(look.knob, look.knobRadius, look.knobRadius);
    drawCaption(painter, look.knob, look.caption);
    painter.restore();
}

bool GlowCache::Shape::operator==(const Shape &other) const {
    return std::tie(size, radius, colour, width, softness) ==
           std::tie(other.size, other.radius, other.colour, other.width, other.softness);
}

GlowCache::Shape GlowCache::shapeOf(const RichRectLook &look) {
    // The halo is an image as large as the rectangle and its glow: both are
    // clamped before they become one.
    const qreal softness = std::isfinite(look.glowSoftness) ? look.glowSoftness : 0;
    return {draw::limits::size(look.size), look.radius, look.glowColour,
            draw::limits::glowWidth(look.glowWidth), softness};
}

void GlowCache::paint(QPainter &painter, const RichRectLook &look) {
    if (!look.glowOn || look.glowWidth <= 0)
        return;
    const qreal margin = glowMargin(look);
    // The halo image carries the margin on every side, so it is drawn at minus the margin to line
    // up with the rectangle.
    painter.drawImage(QPointF(-margin, -margin), image(look));
}

const QImage &GlowCache::image(const RichRectLook &look) {
    const Shape shape = shapeOf(look);
    // The comparison uses the clamped shape, so looks that clamp to the same values reuse one
    // image. The shape is recorded before rendering.
    if (m_shape && *m_shape == shape)
        return m_image;
    m_shape = shape;

    // The halo keeps its full strength for the first part of its width and
    // fades out over the rest; more softness means a longer fade.
    const qreal margin = glowMargin(look);
    const qreal softness = std::max<qreal>(shape.softness, 0);
    // Example: width 20 and softness 2 give a fade of 13.33 and a growth of 13.33. The blur radius
    // is then round(13.33 / 6) = 2.
    const qreal fade = shape.width * softness / (softness + 1);
    // Three box passes of radius r spread the edge by about 3r, which is fade / 2, each way.
    // Growing by the width less half the fade therefore lets the fade end near the full width.
    const qreal grow = shape.width - fade / 2;

    // Example: a 100 x 40 rectangle with glow width 20 has margin 21, giving a 142 x 82 mask.
    QImage alpha(int(std::ceil(shape.size.width() + 2 * margin)),
                 int(std::ceil(shape.size.height() + 2 * margin)), QImage::Format_Alpha8);
    // The mask must start fully clear; boxPass counts values past the ends as 0 on the same
    // assumption.
    alpha.fill(0);
    {
        // The inner scope ends this painter before blurAlpha writes to the pixels directly.
        QPainter painter(&alpha);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const QRectF grown =
            QRectF(QPointF(margin, margin), shape.size).adjusted(-grow, -grow, grow, grow);
        // The corner radius grows by the same amount as the sides, so the halo's corners follow
        // the rectangle's.
        painter.drawRoundedRect(grown, shape.radius + grow, shape.radius + grow);
    }
    const int blurRadius = qRound(fade / 6);
    if (blurRadius > 0)
        blurAlpha(alpha, blurRadius);
    // The new halo replaces the cached one; the reference returned stays valid only until the next
    // rebuild.
    m_image = colourise(alpha, shape.colour);
    return m_image;
}

} // namespace draw
