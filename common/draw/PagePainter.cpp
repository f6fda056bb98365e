/*
 * Measures, places and paints the page's plain texts and pictures, and works out where a switch
 * knob rests. textFont clamps the pixel size through the size limits, and textExtent measures with
 * that same font, so a box sized by textExtent fits what paintText draws in it. captionPlace and
 * switchKnob only compute rectangles relative to the picture or body; painting them is left to the
 * caller.
 */
#include "PagePainter.h"

#include "draw/SizeLimits.h"

#include <QFontMetrics>
#include <QPainter>

namespace draw {

namespace {
// Room around a text, as a self-sizing text control leaves it.
constexpr int TextMargin = 2;
} // namespace

QFont textFont(int pixelSize) {
    QFont font;
    // The clamp to 1..MaxFontPixelSize means a zero or negative size from a file still gives a
    // usable font.
    font.setPixelSize(draw::limits::fontPixelSize(pixelSize));
    return font;
}

QSize textExtent(const TextLook &look) {
    const QFontMetrics metrics(textFont(look.pixelSize));
    // Example: a text 40 px wide with a 15 px line height gives a 44 x 19 box, TextMargin on each
    // side.
    return QSize(metrics.horizontalAdvance(look.text) + 2 * TextMargin,
                 metrics.height() + 2 * TextMargin);
}

void paintText(QPainter &painter, const QRectF &box, const TextLook &look) {
    // A fully transparent colour, which is the TextLook default, draws nothing, so a text whose
    // colour was never set stays hidden.
    if (look.text.isEmpty() || look.colour.alpha() == 0)
        return;
    painter.setFont(textFont(look.pixelSize));
    painter.setPen(look.colour);
    // TextSingleLine keeps the text on one line, the same single line textExtent measures.
    painter.drawText(box, int(look.alignment) | Qt::TextSingleLine, look.text);
}

void paintPicture(QPainter &painter, const QRectF &box, const QImage &picture) {
    if (picture.isNull())
        return;
    // Smoothing matters here because the picture is stretched to the box rather than drawn at its
    // own size.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(box, picture);
}

std::optional<CaptionPlace> captionPlace(int pos, const QSizeF &pictureSize,
                                         const QSize &textSize) {
    const qreal pw = pictureSize.width();
    const qreal ph = pictureSize.height();
    const int tw = textSize.width();
    const int th = textSize.height();
    switch (pos) {
    case 0:
        return CaptionPlace{QRectF(0, 0, pw, ph), Qt::AlignCenter};
    case 1:
        return CaptionPlace{QRectF(0, ph, pw, th), Qt::AlignHCenter | Qt::AlignTop};
    case 2:
        // Boxes are relative to the picture's top-left. Example: a 100 x 50 picture and a 30 x 16
        // text give a right-hand box at (100, 17), 32 wide and 16 high.
        return CaptionPlace{QRectF(pw, ph / 2 - th / 2.0, tw + 2, th),
                            Qt::AlignLeading | Qt::AlignVCenter};
    case 3:
        // The left-hand box ends exactly at the picture's left edge, so its x is minus the text
        // width.
        return CaptionPlace{QRectF(-tw, ph / 2 - th / 2.0, tw, th),
                            Qt::AlignTrailing | Qt::AlignVCenter};
    case 4:
        return CaptionPlace{QRectF(0, -th, pw, th), Qt::AlignHCenter | Qt::AlignBottom};
    default:
        return std::nullopt;
    }
}

qreal switchKnobLeft(const QSizeF &bodySize, qreal knobWidth, bool on) {
    // Example: a 100-wide body with a 56-wide knob puts the knob's left at 40 when on and at 4
    // when off.
    return on ? bodySize.width() - knobWidth - SwitchKnobInset : SwitchKnobInset;
}

QRectF switchKnob(const QSizeF &bodySize, bool on) {
    // A 100 x 30 body gives a knob 56 wide and 26 high, starting at y 2.
    const qreal width = bodySize.width() * 3 / 5 - SwitchKnobInset;
    return QRectF(switchKnobLeft(bodySize, width, on), 2, width, bodySize.height() - 4);
}

} // namespace draw
