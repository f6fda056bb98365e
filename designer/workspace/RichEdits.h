#pragma once

#include "page/RichElements.h"

namespace studio {

// The boxes of the rich-object panel and what they hold.
enum class RichBox { Background, Border, Gradient, BorderWidth, Radius, Glow, GlowWidth };

struct RichPanelValues {
    QRgb background = 0xFFFFFFFF;
    QRgb border = 0xFF000000;
    QRgb gradient = 0xFFFFFFFF;
    QRgb glow = 0;
    int borderWidth = 5;
    int radius = 15;
    int glowWidth = 0;
};

RichPanelValues panelOf(const page::RichRectElement &rect);
RichPanelValues panelOf(const page::RichSwitchElement &toggle);

// A change of one box applied to a rectangle or a switch, with the other
// boxes as the panel shows them.
void editRect(page::RichRectElement &rect, RichBox box, const RichPanelValues &panel);
void editSwitch(page::RichSwitchElement &toggle, RichBox box, const RichPanelValues &panel);

} // namespace studio
