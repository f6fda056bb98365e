#pragma once

#include <QString>

class QGraphicsItem;

#include <optional>

namespace page {
class PageDocument;
}

namespace studio {

class DesignSurface;
class TmyImage;

// Where a page could not be turned into objects: the root child that
// failed and why.
struct PageDamage {
    int index = 0;
    QString info;
};

// What the page's settings and objects set up on the surface.
struct LoadedPage {
    int TargetWide = 1920;
    int TargetHeight = 1080;
    QString TargetHost;
    // Next object number: the settings' `count`.
    int addedCount = 0;
    int AddedImgCount = 0;
    TmyImage *BackGroudIMG = nullptr;
};

// Turns a page document into objects on the design surface, each bound to
// its element by XML id. Values the player reads with a default must be of
// their form here: a position or size that is not a number marks the
// element as damaged, so that the designer never writes a guess back.
class PageLoader {
public:
    // What the loader sets up is kept in `page`, so that objects made later
    // go on numbering from there.
    PageLoader(DesignSurface &surface, const QString &projectRoot, LoadedPage &page);

    // Objects made before a damaged element stay on the surface.
    std::optional<PageDamage> LoadPage(const page::PageDocument &doc);
    // The object of one element, stacked by its place in the page.
    std::optional<PageDamage> loadElement(const page::PageDocument &doc, int index);

private:
    void loadSettings(const page::PageDocument &doc);
    void loadBackground(const page::PageDocument &doc);
    // Each gives the object it put on the surface, or none.
    QGraphicsItem *loadLabel(const page::PageDocument &doc, int index);
    QGraphicsItem *loadImage(const page::PageDocument &doc, int index);
    QGraphicsItem *loadStandardObject(const page::PageDocument &doc, int index);

    void loadObject(const page::PageDocument &doc, int index);

    DesignSurface &m_surface;
    QString m_projectRoot;
    LoadedPage &m_page;
};

} // namespace studio
