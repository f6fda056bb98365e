/*
 * Reads one element, or one part of it, through the page document. Every accessor chooses the
 * element form or the part form of the document's query by whether m_part is negative. Typed reads
 * fetch the attribute as text first and leave parsing and fallbacks to the value-form functions.
 */
#include "ElementReader.h"

#include "PageDocument.h"
#include "ValueForms.h"

namespace page {

QString ElementReader::name() const {
    return m_part < 0 ? m_doc->elementName(m_xmlId) : m_doc->partName(m_xmlId, m_part);
}

std::vector<ElementReader> ElementReader::parts() const {
    std::vector<ElementReader> parts;
    // A part has no parts of its own, so a part reader returns an empty list.
    if (m_part >= 0)
        return parts;
    const int count = m_doc->partCount(m_xmlId);
    parts.reserve(size_t(count));
    for (int part = 0; part < count; ++part)
        parts.push_back(ElementReader(*m_doc, m_xmlId, part));
    return parts;
}

bool ElementReader::has(const char *name) const {
    return m_part < 0 ? m_doc->hasAttribute(m_xmlId, name)
                      : m_doc->partHasAttribute(m_xmlId, m_part, name);
}

QString ElementReader::text(const char *name) const {
    return m_part < 0 ? m_doc->value(m_xmlId, name) : m_doc->partValue(m_xmlId, m_part, name);
}

// The fallback is passed on to readInteger, which applies it when the text is absent or
// unreadable.
int32_t ElementReader::integer(const char *name, int32_t fallback) const {
    return readInteger(text(name), fallback);
}

uint32_t ElementReader::colour(const char *name, uint32_t fallback) const {
    return readColour(text(name), fallback);
}

bool ElementReader::flagExactTrue(const char *name) const {
    return readFlagExactTrue(text(name));
}

bool ElementReader::flagTrueAnyCase(const char *name) const {
    return readFlagTrueAnyCase(text(name));
}

} // namespace page
