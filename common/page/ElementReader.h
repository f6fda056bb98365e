#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace page {

class PageDocument;

// Reads the attributes of one element of a page, or of one of its parts, in
// their value forms; an absent or unreadable value gives the default the
// caller names. A light handle: valid while the document is not edited.
class ElementReader {
public:
    ElementReader(const PageDocument &doc, int xmlId) : ElementReader(doc, xmlId, -1) {}

    QString name() const;
    // The element's parts in document order (an image object's caption and background).
    std::vector<ElementReader> parts() const;

    bool has(const char *name) const;
    // An absent attribute reads as empty text.
    QString text(const char *name) const;
    int32_t integer(const char *name, int32_t fallback) const;
    uint32_t colour(const char *name, uint32_t fallback) const;
    bool flagExactTrue(const char *name) const;
    bool flagTrueAnyCase(const char *name) const;

private:
    ElementReader(const PageDocument &doc, int xmlId, int part)
        : m_doc(&doc), m_xmlId(xmlId), m_part(part) {}

    const PageDocument *m_doc;
    int m_xmlId;
    int m_part; // -1: the element itself
};

} // namespace page
