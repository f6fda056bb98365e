/*
 * Converts between rich element data and the flat values the rich panel edits, and writes one
 * edited box back to an element. panelOf reads the element, rounding its real radius and widths to
 * whole numbers, so 2.5 becomes 3. editRect and editSwitch write only the fields tied to the box
 * that changed, and leave every other field as the element had it.
 */
#include "RichEdits.h"

namespace studio {

RichPanelValues panelOf(const page::RichRectElement &rect) {
    RichPanelValues panel;
    panel.radius = qRound(rect.look.radius);
    panel.borderWidth = qRound(rect.look.borderWidth);
    panel.background = rect.look.fillColour;
    panel.gradient = rect.gradientColour;
    panel.border = rect.look.borderColour;
    panel.glowWidth = qRound(rect.look.glowWidth);
    panel.glow = rect.look.glowColour;
    return panel;
}

// A switch reuses the panel's boxes: background holds the off colour, gradient the on colour and
// border the knob colour. Glow values stay at their defaults.
RichPanelValues panelOf(const page::RichSwitchElement &toggle) {
    RichPanelValues panel;
    panel.radius = qRound(toggle.look.radius);
    panel.borderWidth = qRound(toggle.look.borderWidth);
    panel.background = toggle.offColour;
    panel.gradient = toggle.onColour;
    panel.border = toggle.knobColour;
    return panel;
}

void editRect(page::RichRectElement &rect, RichBox box, const RichPanelValues &panel) {
    draw::RichRectLook &look = rect.look;
    switch (box) {
    case RichBox::Background:
        look.fillColour = panel.background;
        break;
    case RichBox::Gradient:
        look.gradientEnd = panel.gradient;
        rect.gradientColour = panel.gradient;
        break;
    case RichBox::Border:
        // A border colour turns a plain fill into the panel's gradient.
        look.gradientEnd = panel.gradient;
        rect.gradientColour = panel.gradient;
        look.borderColour = panel.border;
        break;
    case RichBox::BorderWidth:
        look.borderWidth = panel.borderWidth;
        break;
    case RichBox::Radius:
        look.radius = panel.radius;
        break;
    case RichBox::Glow:
    case RichBox::GlowWidth:
        // Glow and GlowWidth take the same path. setGlow receives both values together, plus
        // whether the rectangle's type is -1.
        draw::setGlow(look, panel.glowWidth, panel.glow, rect.type == -1);
        break;
    }
}

void editSwitch(page::RichSwitchElement &toggle, RichBox box, const RichPanelValues &panel) {
    switch (box) {
    case RichBox::Background:
        toggle.offColour = panel.background;
        break;
    case RichBox::Gradient:
        toggle.onColour = panel.gradient;
        break;
    case RichBox::Border:
        toggle.knobColour = panel.border;
        break;
    case RichBox::Radius:
        toggle.look.radius = panel.radius;
        break;
    // These boxes have no counterpart on a switch, so they are ignored.
    case RichBox::BorderWidth:
    case RichBox::Glow:
    case RichBox::GlowWidth:
        break;
    }
}

} // namespace studio
