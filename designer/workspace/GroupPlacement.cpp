/*
 * Measures, draws and places a group of new objects by making them on a throwaway page.
 * fillScratchPage copies the group's elements, after a settings child, into a scratch document,
 * and loadObjects makes each of them through a PageLoader on its own DesignSurface. groupBounds
 * unites the surface rectangles of the made objects, and drawGroup renders them. placeGroup picks
 * where the group's corner goes. Adding the difference from the current corner to every element
 * with moveElement then puts the whole group there.
 */
#include "GroupPlacement.h"

#include "DesignSurface.h"
#include "ObjectGeometry.h"
#include "PageLoader.h"
#include "SurfaceItems.h"
#include "page/PageDocument.h"
#include "page/PageNames.h"
#include "page/ValueForms.h"

namespace attr = page::names::attr;

namespace studio {

namespace {

// From the side when it is larger than the room, else as near the point as fits.
int placeAlong(int at, int size, int room) {
    // Example: at 700, size 200, room 800 gives qBound(0, 700, 600) = 600. Size 900 in room 800
    // gives 0.
    return size > room ? 0 : qBound(0, at, room - size);
}

QString shifted(const QString &position, int by) {
    // An unreadable position counts as 0. The sum is taken in qint64, so adding the shift cannot
    // wrap an int.
    return QString::number(qint64(page::readInteger(position, 0)) + by);
}

// A page of the group's objects alone; child 0 stands for the settings.
void fillScratchPage(page::PageDocument &scratch, const page::PageDocument &group) {
    // The settings element takes child 0, so the group's elements start at 1, where loadObjects
    // begins.
    scratch.loadFromText(QStringLiteral("<data><setting/></data>"), QString());
    for (int i = 0; i < group.childCount(); ++i)
        scratch.insertElementText(scratch.childCount(), group.elementText(i));
}

// Each made on its own, as new objects are on the page: one that cannot be
// made takes no room there either.
void loadObjects(PageLoader &loader, const page::PageDocument &scratch) {
    for (int xmlId = 1; xmlId < scratch.childCount(); ++xmlId)
        loader.loadElement(scratch, xmlId);
}

} // namespace

QRect groupBounds(const page::PageDocument &group, const QString &projectRoot) {
    page::PageDocument scratch;
    fillScratchPage(scratch, group);
    DesignSurface surface(scratch);
    LoadedPage loaded;
    PageLoader loader(surface, projectRoot, loaded);
    loadObjects(loader, scratch);
    QRectF bounds;
    for (QGraphicsItem *item : surface.objects()) {
        const QGraphicsObject *object = item->toGraphicsObject();
        // Only items tagged with an element id above 0 count, which leaves out the settings child.
        if (object && itemTag(object) > 0)
            bounds |= surfaceRect(object);
    }
    // toAlignedRect rounds outward, so the integer rectangle covers fractional edges. With no
    // objects made, the result is an empty rectangle.
    return bounds.toAlignedRect();
}

QImage drawGroup(const page::PageDocument &group, const QSize &pageSize,
                 const QString &pictureFolder, const QSize &box) {
    page::PageDocument scratch;
    fillScratchPage(scratch, group);
    DesignSurface surface(scratch);
    surface.setPageSize(pageSize);
    LoadedPage loaded;
    // No project root is given: pictures come from pictureFolder instead.
    PageLoader loader(surface, QString(), loaded);
    loader.takePicturesFrom(pictureFolder);
    loadObjects(loader, scratch);
    // Example: a 1920×1080 page in a 480×320 box renders at 480×270.
    return surface.render(pageSize.scaled(box, Qt::KeepAspectRatio));
}

QPoint placeGroup(const QRect &bounds, const QPoint &at, const QSize &page) {
    return QPoint(placeAlong(at.x(), bounds.width(), page.width()),
                  placeAlong(at.y(), bounds.height(), page.height()));
}

void moveElement(page::PageDocument &doc, int xmlId, const QPoint &by) {
    // An element with a part named BG has that part's X and Y shifted, and the element's own X and
    // Y stay. Only the first such part is shifted. Any other element has its own X and Y shifted.
    for (int part = 0; part < doc.partCount(xmlId); ++part) {
        if (doc.partName(xmlId, part) != QLatin1String(page::names::BG))
            continue;
        doc.setPartValue(xmlId, part, attr::X,
                         shifted(doc.partValue(xmlId, part, attr::X), by.x()));
        doc.setPartValue(xmlId, part, attr::Y,
                         shifted(doc.partValue(xmlId, part, attr::Y), by.y()));
        return;
    }
    doc.setValue(xmlId, attr::X, shifted(doc.value(xmlId, attr::X), by.x()));
    doc.setValue(xmlId, attr::Y, shifted(doc.value(xmlId, attr::Y), by.y()));
}

} // namespace studio
