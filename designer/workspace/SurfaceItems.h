#pragma once

#include "draw/PagePainter.h"
#include "draw/RichPainter.h"

#include <QGraphicsObject>
#include <QImage>

#include <cstdint>

// The objects of the design surface. Each is bound to its page element by
// the element's key, which stays while elements are added, removed or
// reordered; its tag is the element's XML id now. The tag 0 is the page
// settings (background) and NoTag an object no element stands behind. They
// paint with the player's painting code, so the designer shows a page as
// the player does.
namespace studio {

inline constexpr int NoTag = -1;
// The XML id of the object's element in the document its surface shows.
int itemTag(const QGraphicsItem *item);
int itemKey(const QGraphicsItem *item);
void setItemKey(QGraphicsItem *item, int key);
// An object shown from an element with a value that could not be read.
void markUnreadable(QGraphicsItem *item);
bool hasUnreadableValue(const QGraphicsItem *item);

// An object whose size is set, not drawn from its look; it turns about its centre.
class SizedObject : public QGraphicsObject {
    Q_OBJECT
public:
    using QGraphicsObject::QGraphicsObject;
    void setSize(const QSizeF &size);
    QSizeF size() const { return m_size; }
    QRectF boundingRect() const override;

private:
    QSizeF m_size;
};

// A picture: an image button, its background, or the page background.
class TmyImage : public SizedObject {
    Q_OBJECT
public:
    explicit TmyImage(QGraphicsItem *parent = nullptr);
    // The picture it shows, set as the page is loaded or replaced in place
    // as a cut-away effect does.
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    // The page background shows its picture at its own size from the
    // top-left, whatever the surface's size.
    void setNaturalSize(bool on) { m_naturalSize = on; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // An image button; not the picture it sits on or the page's background.
    bool isButton = false;
    bool isMutiSelect = false;

private:
    QImage m_picture;
    bool m_naturalSize = false;
};

// A text: free, or the caption of a picture.
class TmyLabel : public SizedObject {
    Q_OBJECT
public:
    explicit TmyLabel(QGraphicsItem *parent = nullptr);
    void setLook(const draw::TextLook &look);
    const draw::TextLook &look() const { return m_look; }
    // The size of its one line of text.
    QSize textSize() const { return draw::textExtent(m_look); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    bool isMutiSelect = false;

private:
    draw::TextLook m_look;
};

class TrichRect : public QGraphicsObject {
    Q_OBJECT
public:
    explicit TrichRect(QGraphicsItem *parent = nullptr);
    void setLook(const draw::RichRectLook &look);
    const draw::RichRectLook &look() const { return m_look; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    bool isMutiSelect = false;

private:
    draw::RichRectLook m_look;
    draw::GlowCache m_glow;
};

class TrichSwitch : public QGraphicsObject {
    Q_OBJECT
public:
    explicit TrichSwitch(QGraphicsItem *parent = nullptr);
    void setLook(const draw::RichSwitchLook &look);
    const draw::RichSwitchLook &look() const { return m_look; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    bool isMutiSelect = false;
    // As shown: demonstration mode turns it.
    bool switch_is_on = false;

private:
    draw::RichSwitchLook m_look;
};

// Objects the player does not show (timers, page events, unknown elements):
// the designer shows their icon, or a marked box without one.
class TEventObj : public SizedObject {
    Q_OBJECT
public:
    TEventObj(const QString &mark, QGraphicsItem *parent = nullptr);
    void setIcon(const QImage &icon) { m_icon = icon; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QString m_mark;
    QImage m_icon;
};

} // namespace studio
