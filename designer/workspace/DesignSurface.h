#pragma once

#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QImage>

namespace studio {

// The page as it is designed: a scene holding the surface `MainWorkArea`,
// sized to the page, with the page's objects on it.
class DesignSurface {
public:
    DesignSurface();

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
    QGraphicsScene m_scene;
    QGraphicsObject *m_workArea;
};

} // namespace studio
