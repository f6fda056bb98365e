/*
 * Chooses names for newly added elements so that none matches, regardless of case, another
 * element's name on the page or another new element's name.
 */
#include "ObjectNames.h"

#include "page/PageDocument.h"
#include "page/PageNames.h"

#include <QSet>

namespace attr = page::names::attr;

namespace studio {

namespace {

QString key(const QString &name) {
    // Case folding makes Lamp, lamp and LAMP the same key.
    return name.toCaseFolded();
}

QString freeName(const QString &stem, qint64 from, const QSet<QString> &taken) {
    // Counts up from `from` until the stem plus number is free: stem Lamp from 3, with lamp3 taken
    // and lamp4 free, gives Lamp4.
    for (qint64 number = from;; ++number) {
        const QString name = stem + QString::number(number);
        if (!taken.contains(key(name)))
            return name;
    }
}

// A taken name's stem and the number after which a free one is looked for.
QString nextFreeName(const QString &name, const QSet<QString> &taken) {
    // Only trailing ASCII digits form the number: Lamp12 gives stem Lamp and tries 13 first. A
    // name without digits, or with digits too long for int, so that toInt fails, starts again at
    // 1.
    qsizetype stemEnd = name.size();
    while (stemEnd > 0 && name[stemEnd - 1] >= u'0' && name[stemEnd - 1] <= u'9')
        --stemEnd;
    bool isNumber = false;
    const int number = name.mid(stemEnd).toInt(&isNumber);
    return freeName(name.left(stemEnd), isNumber ? qint64(number) + 1 : 1, taken);
}

} // namespace

void nameNewObjects(page::PageDocument &doc, const QList<int> &xmlIds) {
    QSet<QString> taken;
    // Only elements outside the new set count as taken, and element 0 is left out.
    for (int xmlId = 1; xmlId < doc.childCount(); ++xmlId) {
        if (!xmlIds.contains(xmlId) && doc.hasAttribute(xmlId, attr::Name))
            taken.insert(key(doc.value(xmlId, attr::Name)));
    }
    for (int xmlId : xmlIds) {
        const QString own = doc.value(xmlId, attr::Name);
        const QString name = own.isEmpty()              ? freeName(doc.elementName(xmlId), 1, taken)
                             : taken.contains(key(own)) ? nextFreeName(own, taken)
                                                        : own;
        if (name != own)
            doc.setValue(xmlId, attr::Name, name);
        // Each chosen name is added at once, so later new elements in the list cannot take it.
        taken.insert(key(name));
    }
}

} // namespace studio
