#pragma once

#include <QRgb>
#include <QString>

namespace page {
class PageDocument;
}

namespace studio {

// The text of an object as the "文本属性" section edits it.
struct TextValues {
    QString text;
    QString family;
    int size = 20;
    QRgb colour = 0xFFFFFFFF;
    // Where a picture's caption goes (0 centre ... 4 above).
    int pos = 0;
};

// Whether an element of this name has a text to edit.
bool hasText(const QString &elementName);
TextValues readText(const page::PageDocument &doc, int xmlId);
// Writes what the element's kind keeps of the values: a picture without a
// caption gets one, a text off the page's left edge comes back to it.
void writeText(page::PageDocument &doc, int xmlId, const TextValues &values);

} // namespace studio
