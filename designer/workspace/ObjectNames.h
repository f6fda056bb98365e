#pragma once

#include <QList>

namespace page {
class PageDocument;
}

namespace studio {

// Gives the objects of these new elements names by which scripts, the
// controller and object lists find them. One without a name gets its element
// name and the smallest number that no object of the page has ("Button3").
// One that brings a name keeps it while no other object of the page has it,
// else takes the next free number of the same stem ("Lamp3" -> "Lamp4").
// Panels find names whatever their case, so names differing only in case
// count as the same.
void nameNewObjects(page::PageDocument &doc, const QList<int> &xmlIds);

} // namespace studio
