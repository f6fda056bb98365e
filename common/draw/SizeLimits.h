#pragma once

#include <QSizeF>

#include <algorithm>
#include <cmath>

// Sizes come from page files, state reports and scripts, and any of them may
// be wrong. Everything that turns a size into memory or into an integer goes
// through these clamps first; they are far beyond what any panel shows.
namespace draw::limits {

// A side of a page or an object, in pixels.
inline constexpr qreal MaxExtent = 8192;
// How far a glow may reach beyond its rectangle.
inline constexpr qreal MaxGlowWidth = 256;
inline constexpr int MaxFontPixelSize = 2000;

inline qreal extent(qreal value) {
    return std::isfinite(value) ? std::clamp<qreal>(value, 0, MaxExtent) : 0;
}

inline QSizeF size(const QSizeF &value) {
    return QSizeF(extent(value.width()), extent(value.height()));
}

inline qreal glowWidth(qreal value) {
    return std::isfinite(value) ? std::clamp<qreal>(value, 0, MaxGlowWidth) : 0;
}

inline int fontPixelSize(int value) {
    return std::clamp(value, 1, MaxFontPixelSize);
}

// An angle in degrees within one turn (the sign kept), so that any number of
// turns can be rounded to an integer; not-a-number turns nothing.
inline qreal angle(qreal degrees) {
    return std::isfinite(degrees) ? std::fmod(degrees, 360) : 0;
}

} // namespace draw::limits
