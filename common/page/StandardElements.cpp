/*
 * Reads the attributes of a standard object element into one StandardElement through
 * ElementReader's text, integer, colour and flag readers, using fixed defaults wherever an
 * attribute is missing or unreadable. It also maps a stored font size to the size a control shows.
 * read fills every field whatever the element's kind, and leaves the choice of fields to the
 * reader of the result.
 */
#include "page/StandardElements.h"

#include "draw/SizeLimits.h"
#include "page/ElementReader.h"
#include "page/PageNames.h"
#include "page/ValueForms.h"

namespace page {

namespace {

namespace attr = names::attr;

// Sizes below this are not passed on to the size limits; they are replaced outright.
constexpr int MinFontSize = 8;
constexpr int SmallFontReplacement = 11;

} // namespace

StandardElement StandardElement::read(const ElementReader &element) {
    StandardElement standard;
    standard.element = element.name();
    standard.name = element.text(attr::Name);
    standard.bounds = QRectF(element.integer(attr::X, 0), element.integer(attr::Y, 0),
                             element.integer(attr::Width, 25), element.integer(attr::Height, 25));
    standard.text = element.text(attr::Text);
    standard.family = element.text(attr::Family);
    standard.size = element.integer(attr::Size, 12);
    standard.colour = element.colour(attr::Color, 0xFF000000);
    standard.task = element.text(attr::Task);
    const QString repeat = element.text(attr::RepeatClick);
    // RepeatClick is on for the text "1" or for "true" in any case; anything else, the empty text
    // included, is off.
    standard.repeatClick = repeat == QLatin1String("1") || readFlagTrueAnyCase(repeat);
    // The lower-case `type` and the capitalised `Type` are separate attributes: a `type` of
    // exactly "V" makes a track bar vertical, while `Type` names an event's page event.
    standard.vertical = element.text(attr::type) == QLatin1String("V");
    standard.isPassword = element.flagTrueAnyCase(attr::isPassword);
    standard.noBG = element.flagTrueAnyCase(attr::NoBG);
    standard.interval = element.integer(attr::Interval, 0);
    standard.url = element.text(attr::url);
    standard.align = element.text(attr::Align);
    standard.eventType = element.text(attr::Type);
    standard.autoPlay = element.flagTrueAnyCase(attr::AutoPlay);
    return standard;
}

int standardFontSize(int size) {
    // For example, 6 gives 11, and 8 or more goes through draw::limits::fontPixelSize.
    return size < MinFontSize ? SmallFontReplacement : draw::limits::fontPixelSize(size);
}

} // namespace page
