#pragma once

#include "draw/RichPainter.h"

#include <QRgb>

#include <optional>

namespace page {

class ElementReader;
class PageDocument;

// The border sides that a `Sides` value names, or nothing for a value
// without a meaning (the sides then stay as they are).
std::optional<unsigned> sidesOf(int sidesValue);

// A `richRect` element in the terms that common/draw paints. Position, size
// and caption text are the standard attributes, read with the others.
struct RichRectElement {
    // Glow on for decorations and static rectangles; buttons turn it on while held.
    draw::RichRectLook look;
    // `Color2` even when the fill is solid, for scripts that switch to a gradient.
    QRgb gradientColour = 0xFFFFFFFF;
    // -1 decoration, 0 static, 1 and above a button.
    int type = 0;
    int alpha = 100;
    int alpha2 = 50;

    // What the element does not decide (size, caption text, the sides for a
    // `Sides` value without a meaning, an empty `Family`) comes from `base`.
    static RichRectElement read(const ElementReader &element,
                                const draw::RichRectLook &base = draw::RichRectLook());
    // Writes what the designer edits; `Alpha`, `Alpha2`, `Sides` and `type`
    // keep what the element holds.
    void write(PageDocument &doc, int xmlId) const;
};

// A `richSwitch` element: its body, knob and caption font. The caption texts
// come with the standard `Text` ("on|off").
struct RichSwitchElement {
    draw::RichSwitchLook look;
    QRgb offColour = 0;
    QRgb onColour = 0;
    QRgb knobColour = 0;
    // Not what a page shows when it opens: see opensOn.
    bool isPressed = false;
    // -1 not touchable, 0 and above touchable.
    int type = 0;

    // What the element does not decide comes from `base`, as for a rectangle.
    static RichSwitchElement read(const ElementReader &element,
                                  const draw::RichSwitchLook &base = draw::RichSwitchLook());
    // `isPressed` and `type` keep what the element holds.
    void write(PageDocument &doc, int xmlId) const;

    // A switch opens in the state kept for it on the page ("1" on), and off
    // without one, whatever its `isPressed` says.
    static bool opensOn(const QString &keptState);
    // The whole look in a state, laid out for `look.size`: the knob at its
    // end, the body in the state's colour, the caption of the state from
    // `text` ("on|off"; without a bar both captions are empty).
    draw::RichSwitchLook lookWhen(bool on, const QString &text) const;
};

} // namespace page
