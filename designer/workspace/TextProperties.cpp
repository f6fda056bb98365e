/*
 * Reads and writes the text of page elements in a PageDocument. A Button keeps its text in a Label
 * part inside the element, found by captionPart, with a position besides size, colour and family;
 * the other text elements keep it in their own attributes, and richRect and richSwitch hold the
 * colour in txtColor instead of Color.
 */
#include "TextProperties.h"

#include "page/ElementReader.h"
#include "page/PageDocument.h"
#include "page/PageNames.h"
#include "page/ValueForms.h"

namespace attr = page::names::attr;

namespace studio {

namespace {

bool is(const QString &name, const char *elementName) {
    return name == QLatin1String(elementName);
}

// Gives the index of the element's first Label part, or -1 when it has none.
int captionPart(const page::PageDocument &doc, int xmlId) {
    for (int part = 0; part < doc.partCount(xmlId); ++part) {
        if (is(doc.partName(xmlId, part), page::names::Label))
            return part;
    }
    return -1;
}

// The attribute that holds the text's colour.
const char *colourName(const QString &elementName) {
    return is(elementName, page::names::richRect) || is(elementName, page::names::richSwitch)
               ? attr::txtColor
               : attr::Color;
}

} // namespace

bool hasText(const QString &elementName) {
    for (const char *name :
         {page::names::Label, page::names::Button, page::names::OButton, page::names::Edit,
          page::names::CheckBox, page::names::richRect, page::names::richSwitch}) {
        if (is(elementName, name))
            return true;
    }
    return false;
}

TextValues readText(const page::PageDocument &doc, int xmlId) {
    TextValues values;
    const QString name = doc.elementName(xmlId);
    // A Button without a caption gives the TextValues defaults: size 20, white, position 0.
    if (is(name, page::names::Button)) {
        const int part = captionPart(doc, xmlId);
        if (part < 0)
            return values;
        values.text = doc.partValue(xmlId, part, attr::Text);
        values.family = doc.partValue(xmlId, part, attr::Family);
        // A caption with missing values reads as size 12, white and position 1.
        values.size = page::readInteger(doc.partValue(xmlId, part, attr::Size), 12);
        values.colour = page::readColour(doc.partValue(xmlId, part, attr::Color), 0xFFFFFFFF);
        values.pos = page::readInteger(doc.partValue(xmlId, part, attr::Pos), 1);
        return values;
    }
    // Other elements have no caption position, so pos stays 0.
    const page::ElementReader element(doc, xmlId);
    values.text = element.text(attr::Text);
    values.family = element.text(attr::Family);
    values.size = element.integer(attr::Size, 12);
    values.colour = element.colour(colourName(name), 0xFFFFFFFF);
    return values;
}

void writeText(page::PageDocument &doc, int xmlId, const TextValues &values) {
    const QString name = doc.elementName(xmlId);
    // Elements without text are left untouched.
    if (!hasText(name))
        return;
    if (is(name, page::names::Button)) {
        int part = captionPart(doc, xmlId);
        if (part < 0) {
            // An uncaptioned button with empty text gets no part, so reading and writing it back
            // adds nothing.
            if (values.text.isEmpty())
                return;
            part = doc.appendPart(xmlId, page::names::Label);
        }
        doc.setPartValue(xmlId, part, attr::Text, values.text);
        doc.setPartValue(xmlId, part, attr::Size, page::writeInteger(values.size));
        doc.setPartValue(xmlId, part, attr::Color, page::writeColour(values.colour));
        doc.setPartValue(xmlId, part, attr::Pos, page::writeInteger(values.pos));
        // An empty family leaves the stored one in place.
        if (!values.family.isEmpty())
            doc.setPartValue(xmlId, part, attr::Family, values.family);
        return;
    }
    doc.setValue(xmlId, attr::Text, values.text);
    doc.setValue(xmlId, attr::Size, page::writeInteger(values.size));
    // A check box keeps the toolkit's text colour.
    if (!is(name, page::names::CheckBox))
        doc.setValue(xmlId, colourName(name), page::writeColour(values.colour));
    if (!values.family.isEmpty())
        doc.setValue(xmlId, attr::Family, values.family);
    // A Label left of the page's edge moves to it: an X of -15 becomes "0".
    if (is(name, page::names::Label) && page::readInteger(doc.value(xmlId, attr::X), 0) < 0)
        doc.setValue(xmlId, attr::X, QStringLiteral("0"));
}

} // namespace studio
