#pragma once

#include <QString>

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
    PageLoader(DesignSurface &surface, const QString &projectRoot);

    // Objects made before a damaged element stay on the surface.
    std::optional<PageDamage> LoadPage(const page::PageDocument &doc);
    const LoadedPage &loaded() const { return m_page; }

private:
    void loadSettings(const page::PageDocument &doc);
    void loadBackground(const page::PageDocument &doc);
    void loadLabel(const page::PageDocument &doc, int index);
    void loadImage(const page::PageDocument &doc, int index);
    void loadStandardObject(const page::PageDocument &doc, int index);

    DesignSurface &m_surface;
    QString m_projectRoot;
    LoadedPage m_page;
};

} // namespace studio
