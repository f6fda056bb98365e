/*
 * Converts a rich rectangle's and a rich switch's page attributes to and from the draw looks that
 * paint them. Each read starts from the base look it is given and overwrites the fields the
 * element sets. Each write stores the look's fields back through setValue, which marks the
 * document changed. The switch keeps its three colours apart from its look and combines them for
 * one state in lookWhen.
 */
#include "page/RichElements.h"

#include "draw/PagePainter.h"
#include "page/ElementReader.h"
#include "page/PageDocument.h"
#include "page/PageNames.h"
#include "page/ValueForms.h"

#include <iterator>

namespace page {

namespace {

namespace attr = names::attr;

constexpr QRgb white = 0xFFFFFFFF;

// Family is taken only when non-empty, so an element without one keeps the base caption's family.
void readCaptionFont(const ElementReader &element, int defaultSize, draw::Caption &caption) {
    caption.pixelSize = element.integer(attr::Size, defaultSize);
    caption.colour = element.colour(attr::txtColor, white);
    const QString family = element.text(attr::Family);
    if (!family.isEmpty())
        caption.family = family;
}

void writeCaptionFont(PageDocument &doc, int xmlId, const draw::Caption &caption) {
    doc.setValue(xmlId, attr::Size, writeInteger(caption.pixelSize));
    doc.setValue(xmlId, attr::txtColor, writeColour(caption.colour));
    if (!caption.family.isEmpty())
        doc.setValue(xmlId, attr::Family, caption.family);
}

} // namespace

// Sides values index this table. Example: 0 gives AllSides and 3 gives SideTop | SideBottom; a
// negative value or one of 7 and above gives nullopt, and read then keeps the base look's sides.
std::optional<unsigned> sidesOf(int sidesValue) {
    using namespace draw;
    static constexpr unsigned sidesByValue[] = {
        AllSides,
        SideBottom,
        SideRight,
        SideTop | SideBottom,
        SideLeft | SideRight,
        SideLeft | SideBottom,
        SideTop | SideRight,
    };
    if (sidesValue < 0 || sidesValue >= int(std::size(sidesByValue)))
        return std::nullopt;
    return sidesByValue[sidesValue];
}

RichRectElement RichRectElement::read(const ElementReader &element,
                                      const draw::RichRectLook &base) {
    RichRectElement rect;
    rect.look = base;
    draw::RichRectLook &look = rect.look;
    look.radius = element.integer(attr::Round, 0);
    look.fillColour = element.colour(attr::Color, white);
    rect.gradientColour = element.colour(attr::Color2, white);
    // gradientColour is filled even without Color2 (then white), but the look gets a gradient only
    // when Color2 has text.
    look.gradientEnd = element.text(attr::Color2).isEmpty()
                           ? std::nullopt
                           : std::optional<QRgb>(rect.gradientColour);
    look.borderWidth = element.integer(attr::bdSize, 0);
    look.borderColour = element.colour(attr::Color3, 0);
    look.sides = sidesOf(element.integer(attr::Sides, 0)).value_or(look.sides);
    rect.type = element.integer(attr::type, 0);
    draw::setGlow(look, element.integer(attr::Soft, 0), element.colour(attr::Color4, 0),
                  rect.type <= 0);
    readCaptionFont(element, 20, look.caption);
    rect.alpha = element.integer(attr::Alpha, 100);
    rect.alpha2 = element.integer(attr::Alpha2, 50);
    return rect;
}

// Sides, type and the alpha values are not written, so those attributes keep what the page had.
void RichRectElement::write(PageDocument &doc, int xmlId) const {
    doc.setValue(xmlId, attr::Round, writeRounded(look.radius));
    doc.setValue(xmlId, attr::Color, writeColour(look.fillColour));
    // An absent gradient writes Color2 as empty text, which read turns back into no gradient.
    doc.setValue(xmlId, attr::Color2,
                 look.gradientEnd ? writeColour(*look.gradientEnd) : QString());
    doc.setValue(xmlId, attr::Color3, writeColour(look.borderColour));
    doc.setValue(xmlId, attr::Color4, writeColour(look.glowColour));
    doc.setValue(xmlId, attr::bdSize, writeRounded(look.borderWidth));
    doc.setValue(xmlId, attr::Soft, writeRounded(look.glowWidth));
    writeCaptionFont(doc, xmlId, look.caption);
}

RichSwitchElement RichSwitchElement::read(const ElementReader &element,
                                          const draw::RichSwitchLook &base) {
    RichSwitchElement toggle;
    toggle.look = base;
    toggle.look.radius = element.integer(attr::Round, 0);
    toggle.offColour = element.colour(attr::Color, 0);
    toggle.onColour = element.colour(attr::Color2, 0);
    toggle.knobColour = element.colour(attr::Color3, 0);
    toggle.look.borderWidth = element.integer(attr::bdSize, 0);
    // A switch caption's size defaults to 0 when Size is absent, unlike a rectangle's 20.
    readCaptionFont(element, 0, toggle.look.caption);
    toggle.isPressed = element.flagExactTrue(attr::isPressed);
    toggle.type = element.integer(attr::type, 0);
    return toggle;
}

// Only the exact text "1" opens on; anything else, empty text included, opens off.
bool RichSwitchElement::opensOn(const QString &keptState) {
    return keptState == QLatin1String("1");
}

draw::RichSwitchLook RichSwitchElement::lookWhen(bool on, const QString &text) const {
    draw::RichSwitchLook shown = look;
    shown.knobColour = knobColour;
    shown.knob = draw::switchKnob(shown.size, on);
    shown.knobRadius = shown.radius;
    // The drawn state has no border, whatever bdSize holds.
    shown.borderWidth = 0;
    shown.bodyColour = on ? onColour : offColour;
    const qsizetype bar = text.indexOf(u'|');
    // Text before the first "|" is the on caption and text after it the off caption. Example:
    // "On|Off" has the bar at 2, giving "On" when on and "Off" when off; text without a bar shows
    // no caption.
    shown.caption.text = bar < 0 ? QString() : (on ? text.left(bar) : text.mid(bar + 1));
    return shown;
}

void RichSwitchElement::write(PageDocument &doc, int xmlId) const {
    doc.setValue(xmlId, attr::Round, writeRounded(look.radius));
    doc.setValue(xmlId, attr::Color, writeColour(offColour));
    doc.setValue(xmlId, attr::Color2, writeColour(onColour));
    doc.setValue(xmlId, attr::Color3, writeColour(knobColour));
    doc.setValue(xmlId, attr::bdSize, writeRounded(look.borderWidth));
    writeCaptionFont(doc, xmlId, look.caption);
}

} // namespace page
