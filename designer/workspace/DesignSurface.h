#pragma once

#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QImage>

namespace page {
class PageDocument;
}

namespace studio {

// The scene of a page's objects, which knows the document they show, so
// that an object finds its element by key wherever the element moved to.
class SurfaceScene : public QGraphicsScene {
public:
    explicit SurfaceScene(const page::PageDocument &doc) : m_doc(doc) {}
    const page::PageDocument &document() const { return m_doc; }

private:
    const page::PageDocument &m_doc;
};

// The page as it is designed: a scene holding the surface `MainWorkArea`,
// sized to the page, with the objects of the document on it.
class DesignSurface {
public:
    explicit DesignSurface(const page::PageDocument &doc);

    QGraphicsScene &scene() { return m_scene; }
    QGraphicsObject *MainWorkArea() const { return m_workArea; }
    void setPageSize(const QSize &size);
    QSize pageSize() const;

    // Frees every object of the surface; the surface itself stays.
    void ClearDesignSurface();
    // The surface's objects, top-level first, each followed by its children.
    QList<QGraphicsItem *> objects() const;
    QGraphicsItem *objectNamed(const QString &name) const;
    // The page drawn at that scale, over black as the panel shows it.
    QImage render(qreal scale = 1) const;
    // The page drawn into a picture of that size.
    QImage render(const QSize &size) const;

private:
    SurfaceScene m_scene;
    QGraphicsObject *m_workArea;
};

} // namespace studio
