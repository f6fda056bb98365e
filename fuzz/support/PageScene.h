#pragma once

#include <QGraphicsScene>

class PageBuilder;
class WorkAreaItem;

// The page surface's work area on a graphics scene without a view: objects
// are built and drawn as on the screen, but a web object finds no view to
// lay a browser over, so no page is ever fetched. Outlives whatever builds
// into it, as the scene deletes the objects.
class PageScene {
public:
    PageScene();

    WorkAreaItem *area() const { return m_area; }
    // Sizes the work area as each page the builder reads asks for.
    void follow(PageBuilder &builder);
    // Draws the whole page into a small picture, as a screen shows it.
    void draw();

private:
    QGraphicsScene m_scene;
    WorkAreaItem *m_area;
};
