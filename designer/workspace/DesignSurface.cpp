/*
 * Holds the scene of a page around one invisible work area that is sized to the page and parents
 * every object. Sizing, clearing, listing, lookup by name and rendering all start from that work
 * area. The scene also carries the document, so objects can find their elements.
 */
#include "DesignSurface.h"

#include <QPainter>

namespace studio {

namespace {

// Paints nothing; it only gives the page its bounds and serves as the parent of every object.
class WorkArea : public QGraphicsObject {
public:
    void setSize(const QSizeF &size) {
        // Called before the size changes so the scene drops the old bounds it has cached.
        prepareGeometryChange();
        m_size = size;
    }
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_size); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

private:
    QSizeF m_size;
};

// Depth first: each child comes right after its parent and before the parent's next sibling.
void collect(QGraphicsItem *item, QList<QGraphicsItem *> &out) {
    for (QGraphicsItem *child : item->childItems()) {
        out.append(child);
        collect(child, out);
    }
}

} // namespace

DesignSurface::DesignSurface(const page::PageDocument &doc)
    : m_scene(doc), m_workArea(new WorkArea) {
    m_workArea->setObjectName(QStringLiteral("MainWorkArea"));
    // From here on the scene owns the work area.
    m_scene.addItem(m_workArea);
}

void DesignSurface::setPageSize(const QSize &size) {
    static_cast<WorkArea *>(m_workArea)->setSize(size);
    // Fixing the scene rect to the page stops objects moved past its edges from growing the
    // scrollable area.
    m_scene.setSceneRect(QRectF(QPointF(0, 0), size));
}

QSize DesignSurface::pageSize() const {
    return m_workArea->boundingRect().size().toSize();
}

void DesignSurface::ClearDesignSurface() {
    // Deleting a top-level object deletes its children with it.
    qDeleteAll(m_workArea->childItems());
}

QList<QGraphicsItem *> DesignSurface::objects() const {
    QList<QGraphicsItem *> out;
    collect(m_workArea, out);
    return out;
}

QGraphicsItem *DesignSurface::objectNamed(const QString &name) const {
    // Items that are not QGraphicsObjects have no name and are skipped; the first match in objects
    // order wins.
    for (QGraphicsItem *item : objects()) {
        if (const QGraphicsObject *object = item->toGraphicsObject();
            object && object->objectName() == name)
            return item;
    }
    return nullptr;
}

QImage DesignSurface::render(qreal scale) const {
    return render(pageSize() * scale);
}

QImage DesignSurface::render(const QSize &size) const {
    // At least one pixel each way, so a zero page size still gives a drawable image.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // QGraphicsScene::render keeps the aspect ratio by default, so a size of another shape leaves
    // black bars; the const_cast is needed because render is not const.
    const_cast<SurfaceScene &>(m_scene).render(&painter, QRectF(QPointF(0, 0), size),
                                               QRectF(QPointF(0, 0), pageSize()));
    return image;
}

} // namespace studio
