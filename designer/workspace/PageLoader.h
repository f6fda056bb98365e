#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

class QGraphicsItem;

namespace page {
class ElementReader;
class PageDocument;
} // namespace page

namespace studio {

class DesignSurface;
class TmyImage;

// A value of the page that is not of its form: the root child that holds
// it, the element that carries it (the child or one of its parts) and the
// attribute.
struct UnreadableValue {
    int index = 0;
    QString element;
    QString attribute;
    QString value;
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
// its element by XML id. A position or size that is not a number is read as
// the player reads it (its default), reported, and its object marked; the
// document itself is never changed, so the file keeps what the user made.
class PageLoader {
public:
    // What the loader sets up is kept in `page`, so that objects made later
    // go on numbering from there.
    PageLoader(DesignSurface &surface, const QString &projectRoot, LoadedPage &page);

    QList<UnreadableValue> LoadPage(const page::PageDocument &doc);
    // The page's size and background, as its settings say.
    void loadPageLook(const page::PageDocument &doc);
    // The object of one element, stacked by its place in the page.
    QList<UnreadableValue> loadElement(const page::PageDocument &doc, int index);
    // Pictures are read from this folder instead of the project's, as for
    // objects not yet brought into it.
    void takePicturesFrom(const QString &folder);

private:
    void loadSettings(const page::PageDocument &doc);
    void loadBackground(const page::PageDocument &doc);
    // Each gives the object it put on the surface, or none.
    QGraphicsItem *loadLabel(const page::PageDocument &doc, int index);
    QGraphicsItem *loadImage(const page::PageDocument &doc, int index);
    QGraphicsItem *loadStandardObject(const page::PageDocument &doc, int index);

    void loadObject(const page::PageDocument &doc, int index);
    // Notes the values of an element (or a part of it) that are not of their form.
    void checkIntegers(const page::ElementReader &element, int index);
    QImage picture(const QString &path);
    QString picturePathOf(const QString &src) const;

    DesignSurface &m_surface;
    QString m_projectRoot;
    QString m_pictureFolder;
    LoadedPage &m_page;
    QList<UnreadableValue> m_unreadable;
    // Pages show one picture on many objects: each file is read once a
    // load, and its objects share the picture.
    QHash<QString, QImage> m_pictures;
};

} // namespace studio
