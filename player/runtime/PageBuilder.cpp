/*
 * Builds one page of the project from its parsed page document into a work area item.
 * OpenCurrentXMLPage resets the timers, the pool's per-page counters and names, and the z counter.
 * It then reads the page settings, sets the background, and sends each element to the builder for
 * labels, image buttons or other objects. Objects are named by a prefix and a per-kind counter, so
 * the nth picture on every page is IMG_n, and a name already in the pool reuses that object;
 * ClearWorkArea resets pooled objects between pages. Results and problems leave through signals.
 */
#include "PageBuilder.h"

#include "ImageButtons.h"
#include "MediaObject.h"
#include "Messages.h"
#include "PageSurface.h"
#include "StandardObjects.h"
#include "TextObject.h"
#include "TmyImage.h"
#include "TrichRect.h"
#include "TrichSwitch.h"
#include "WebObject.h"
#include "draw/PagePainter.h"
#include "page/ElementReader.h"
#include "page/ImageElements.h"
#include "page/PageDocument.h"
#include "page/PageNames.h"
#include "page/RichElements.h"
#include "page/StandardElements.h"
#include "project/ProjectPaths.h"

#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>

#include <utility>

namespace {

// Sizes and positions beyond these are typing errors, not designs; they are
// held here so that one wrong value cannot exhaust memory.
constexpr int MaxSide = 16384;
constexpr int MaxOffset = 100000;

// Clamps a width or height into 0 to 16384, so -5 becomes 0 and 20000 becomes 16384.
int side(int value) {
    return qBound(0, value, MaxSide);
}
int offset(int value) {
    return qBound(-MaxOffset, value, MaxOffset);
}

// The message texts are UTF-8 char arrays.
QString fromUtf8(const char *text) {
    return QString::fromUtf8(text);
}

// Element names of objects other than pictures and texts, by kind.
struct StandardKind {
    // Compared with element names as Latin-1 text.
    const char *element;
    ObjectKind kind;
    // Prefix of the generated names, followed directly by the counter. The rich kinds have no
    // underscore, so names such as RichRect1 never equal RichRect_BGBG. Timer and Event build no
    // object and need no prefix.
    const char *prefix;
};
// Event shares TTimer's kind and is told apart by its element name in AddstandarObjectFromXML.
constexpr StandardKind StandardKinds[] = {
    {page::names::OButton, ObjectKind::TButton, "OButton_"},
    {page::names::Switch, ObjectKind::TSwitch, "Switch_"},
    {page::names::TrackBar, ObjectKind::TTrackBar, "TrackBar_"},
    {page::names::CheckBox, ObjectKind::TCheckBox, "CheckBox_"},
    {page::names::ProgressBar, ObjectKind::TProgressBar, "ProgressBar_"},
    {page::names::Edit, ObjectKind::TEdit, "Edit_"},
    {page::names::ListBox, ObjectKind::TListBox, "ListBox_"},
    {page::names::SpinBox, ObjectKind::TSpinBox, "SpinBox_"},
    {page::names::CalendarEdit, ObjectKind::TCalendarEdit, "CalendarEdit_"},
    {page::names::Timer, ObjectKind::TTimer, ""},
    {page::names::Web, ObjectKind::TWebBrowser, "Web_"},
    {page::names::Event, ObjectKind::TTimer, ""},
    {page::names::Player, ObjectKind::TMediaPlayerControl, "Player_"},
    {page::names::richRect, ObjectKind::TrichRect, "RichRect"},
    {page::names::richSwitch, ObjectKind::TrichSwitch, "RichSwitch"},
};

// An exact, case-sensitive match; an unknown element yields nullptr and is skipped.
const StandardKind *standardKind(const QString &name) {
    for (const StandardKind &element : StandardKinds) {
        if (name == QLatin1String(element.element))
            return &element;
    }
    return nullptr;
}

} // namespace

PageBuilder::PageBuilder(ObjectPool &pool, PageEvents &events, PageTimers &timers, QObject *parent)
    : QObject(parent), m_pool(pool), m_events(events), m_timers(timers) {}

void PageBuilder::setStateLookup(std::function<QString(const QString &)> lookup) {
    m_stateLookup = std::move(lookup);
}

// The key is the page tag's digits followed by the element id's digits, so tag 3 and id 12 give
// "312". Without a lookup, every state reads as empty.
QString PageBuilder::savedState(int xmlId) const {
    if (!m_stateLookup)
        return QString();
    return m_stateLookup(QString::number(m_settings.tag) + QString::number(xmlId));
}

template <class T, class Make>
T *PageBuilder::reuseOrCreate(ObjectKind kind, const QString &prefix, Make make) {
    // The counter advances whether or not the object is reused, so each page numbers the objects
    // of a kind from 1 in document order.
    const QString name = prefix + QString::number(m_pool.nextNumber(kind));
    // An object of the wanted class that already holds this name is reused as it stands, and
    // callers set all of its properties again.
    if (auto *existing = qobject_cast<T *>(m_pool.find(name)))
        return existing;
    T *created = make();
    created->setObjectName(name);
    m_pool.append(created);
    // Only new objects are announced; reused ones were announced when they were first made.
    emit objectCreated(created);
    return created;
}

template <class T> T *PageBuilder::reuseOrCreate(ObjectKind kind, const QString &prefix) {
    return reuseOrCreate<T>(kind, prefix, [] { return new T; });
}

void PageBuilder::bringToFront(QGraphicsItem *item) {
    // z starts at 1 for the first object on a page and rises with each one. Later elements
    // therefore draw above earlier ones, and above the background at -1 and the colour rectangle
    // at -2.
    item->setZValue(++m_nextZ);
}

void PageBuilder::OpenCurrentXMLPage(const page::PageDocument &doc, WorkAreaItem *target) {
    // Only the address is kept, so the document must outlive the build: every element reader below
    // uses it.
    m_doc = &doc;
    m_timers.clear();
    // Names and counters restart before anything registers, so a name from the previous page
    // cannot resolve to this page's objects.
    m_pool.startPage();
    m_nextZ = 0;
    m_settings = page::PageSettings::read(doc);
    // An empty document stops after the reset, with no background set.
    if (doc.childCount() == 0)
        return;

    const QString background = project::picturePath(m_uiRoot, m_settings.src);
    emit fitRequested(m_settings, background);
    emit pageBuilding();

    // The background is set before the elements, so its decoding can start while they are built.
    SetBackground(background, m_settings.flashStyle, m_settings.bgAlpha, target);

    // Index 0 is never built as an object.
    for (int i = 1; i < doc.childCount(); ++i) {
        const QString element = doc.elementName(i);
        if (element == QLatin1String(page::names::Label))
            AddLabelFromXMLByID(i, target);
        else if (element == QLatin1String(page::names::Button))
            AddIMGFromXMLByID(i, target);
        else
            AddstandarObjectFromXML(i, target);
    }
    // Sets the background that was decoding beside the objects, now that they stand.
    finishBackground();
    // The next load looks at the files again.
    m_pictures.clear();
}

void PageBuilder::ClearWorkArea(WorkAreaItem *target) {
    for (QGraphicsObject *object : m_pool.AllObjects()) {
        switch (objectKind(object)) {
        case ObjectKind::TmyImage: {
            auto *image = static_cast<TmyImage *>(object);
            // An image on another parent, such as a picture placed on an image background, moves
            // back to the work area, and its old parent is hidden.
            if (image->parentItem() != target) {
                if (image->parentItem())
                    image->parentItem()->hide();
                image->setParentItem(target);
            }
            // IMG_BGBG keeps its picture and LastURL, so SetBackground can skip decoding when the
            // next page has the same background.
            if (image->objectName() != QLatin1String("IMG_BGBG"))
                image->resetForReuse();
            break;
        }
        case ObjectKind::TLabel: {
            auto *text = static_cast<TextObject *>(object);
            text->hide();
            // Sizing off first: the text is measured again only when the
            // next page gives it another one.
            text->setAutoSize(false);
            text->setText(QString());
            text->setParentItem(target);
            // -1 is no element index, so the text no longer points at any element.
            setObjectTag(text, -1);
            text->setRotation(0);
            text->setOpacity(1);
            break;
        }
        case ObjectKind::TTimer:
            break;
        case ObjectKind::TButton:
        case ObjectKind::TSwitch:
        case ObjectKind::TTrackBar:
        case ObjectKind::TCheckBox:
        case ObjectKind::TProgressBar:
        case ObjectKind::TEdit:
        case ObjectKind::TListBox:
        case ObjectKind::TSpinBox:
        case ObjectKind::TCalendarEdit:
        case ObjectKind::TWebBrowser:
        case ObjectKind::TMediaPlayerControl:
        case ObjectKind::TrichRect:
        case ObjectKind::TrichSwitch:
            // resetPageObject chooses the reset for these by class.
            resetPageObject(object);
            break;
        }
    }
}

void PageBuilder::SetBackground(const QString &src, const QString &downTask, int bgAlpha,
                                WorkAreaItem *target) {
    // One background picture is kept across pages under a fixed name, and it is made again only
    // when it is missing.
    auto *background = qobject_cast<TmyImage *>(m_pool.find(QStringLiteral("IMG_BGBG")));
    if (!background) {
        background = new TmyImage;
        background->setObjectName(QStringLiteral("IMG_BGBG"));
        m_pool.append(background);
    }
    background->setParentItem(target);
    // Hidden while it changes, and shown again at the end.
    background->hide();
    background->isButton = false;
    // Presses on the background belong to the page surface beneath it.
    background->setAcceptedMouseButtons(Qt::NoButton);

    m_pendingBackground.clear();
    // A missing file clears the picture and LastURL and falls back to the page colour. A picture
    // equal to LastURL keeps the one already shown, with no decoding. A new picture is only queued
    // here.
    if (!m_pictures.exists(src)) {
        background->LastURL.clear();
        background->clearPicture();
        SetBackgroundColor(target);
    } else if (background->LastURL != src) {
        // A full-screen picture takes as long to decode as the objects take
        // to build: it decodes beside them and is set once they stand.
        m_pictures.decodeAhead(src);
        m_pendingBackground = src;
    }
    // Registered again on every page, because startPage cleared the names.
    m_pool.registerName(fromUtf8(messages::BackgroundName), 0, background->objectName());
    background->setOpacity(bgAlpha / 100.0);
    background->setPos(0, 0);
    // Below every object, since object z values start at 1.
    background->setZValue(-1);
    background->onDownTask = downTask;
    background->show();
}

void PageBuilder::finishBackground() {
    if (m_pendingBackground.isEmpty())
        return;
    // std::exchange empties the pending path at once, so a second call does nothing.
    const QString src = std::exchange(m_pendingBackground, QString());
    auto *background = qobject_cast<TmyImage *>(m_pool.find(QStringLiteral("IMG_BGBG")));
    const QImage picture = m_pictures.picture(src);
    if (!background)
        return;
    // A background that does not decode is reported, then removed from the pool and deleted, so
    // the next SetBackground makes a new one.
    if (picture.isNull()) {
        emit statusMessage(fromUtf8(messages::BackgroundError) + QFileInfo(src).fileName(), 5);
        m_pool.remove(background);
        delete background;
        return;
    }
    background->setPicture(picture);
    background->LastURL = src;
    background->setSize(picture.size());
}

// Runs only when the background file is missing, and draws nothing when the settings give a zero
// colour.
void PageBuilder::SetBackgroundColor(WorkAreaItem *target) {
    if (!m_settings.color)
        return;
    auto *rect = qobject_cast<TrichRect *>(m_pool.find(QStringLiteral("RichRect_BGBG")));
    if (!rect) {
        rect = new TrichRect;
        rect->setObjectName(QStringLiteral("RichRect_BGBG"));
        m_pool.append(rect);
    }
    rect->setParentItem(target);
    setObjectTag(rect, 0);
    rect->setText(QString());
    rect->SetRichRectBGcolor(m_settings);
    // ButtonType -1 sets this rectangle apart from document rectangles, which get 1. Like the
    // background picture, it takes no presses.
    rect->ButtonType = -1;
    rect->setAcceptedMouseButtons(Qt::NoButton);
    rect->setPos(0, 0);
    // Covers the whole target at z -2, below the background picture at -1.
    rect->setSize(target->size());
    rect->setZValue(-2);
    rect->show();
}

void PageBuilder::AddIMGFromXMLByID(int itemID, WorkAreaItem *owner) {
    const page::ImageButtonElement element =
        page::ImageButtonElement::read(page::ElementReader(*m_doc, itemID));

    // An element may have a picture behind it. That picture is built first as its own image,
    // registered as the name plus ".BG", and the main image becomes its child, so the main image's
    // x and y are relative to it.
    TmyImage *background = nullptr;
    if (element.background) {
        const page::ImageBackground &bg = *element.background;
        const QString src = project::picturePath(m_uiRoot, bg.src);
        if (m_pictures.exists(src)) {
            background = CreatIMGButton(
                src, bg.x, bg.y, bg.width, bg.height, 100, 100, itemID, QString(), owner,
                element.name.isEmpty() ? QString() : element.name + QStringLiteral(".BG"));
        }
    }

    const QString src = project::picturePath(m_uiRoot, element.src);
    // Without its main picture the element stops here, though a background picture made above
    // stays on the page.
    if (!m_pictures.exists(src))
        return;

    TmyImage *image =
        CreatIMGButton(src, element.x, element.y, element.width, element.height, element.alpha,
                       element.alpha2, itemID, element.actions.Task,
                       background ? static_cast<QGraphicsItem *>(background) : owner, element.name);
    if (!image)
        return;

    const page::ImageCaption &caption = element.caption;
    if (!caption.text.isEmpty()) {
        // The caption starts as a box over the whole image, and SetTxtPos then places it by
        // caption.pos.
        AddLable(caption.text, caption.size, 0, 0, int(image->size().width()),
                 int(image->size().height()), caption.pos, caption.colour, image, itemID,
                 QString());
    }

    image->isRichEff = element.richEffect;
    image->ButtonType = element.type;
    // CreatIMGButton stored the alphas as fractions; here both become percentages, so an alpha of
    // 80 gives Alpha1 80.
    image->Alpha1 = image->opacity() * 100;
    image->Alpha2 = element.alpha2;
    image->setRotation(element.iAngle);
    image->isButton = true;
    image->GroupTag = element.groupTag;
    // Cleared while the value is set up, and restored from the element at the end.
    image->isMutiTask = false;
    image->LocTask = element.actions.LocTask;

    if (element.takesValue()) {
        image->MaxAngel = element.maxAngle;
        image->Percent = element.value;
        // The stored value is applied right away through SetButtonStatus, with no text.
        SetButtonStatus(image, QString(), image->Percent);
        image->onMoveTask = element.actions.onChange;
        if (image->kind() == page::ButtonKind::TwoState) {
            image->onDownTask = element.actions.onDown;
            // A saved state of "1" reopens a two-state button pressed, drawn at its second alpha.
            if (savedState(itemID) == QLatin1String("1")) {
                image->isDown = true;
                image->setOpacity(element.alpha2 / 100.0);
            }
        }
    }
    image->isMutiTask = element.actions.isMutiTask;
    if (image->isMutiTask) {
        image->NextUI = element.actions.NextUI;
        image->onDownTask = element.actions.onDown;
        image->FlashSytle = element.actions.FlashSytle;
    }
}

TmyImage *PageBuilder::CreatIMGButton(const QString &src, int x, int y, int w, int h, int alpha,
                                      int alpha2, int id, const QString &task,
                                      QGraphicsItem *target, const QString &objName) {
    // Takes the next IMG_ number even when the picture below turns out unusable.
    auto *image = reuseOrCreate<TmyImage>(ObjectKind::TmyImage, QStringLiteral("IMG_"));
    image->setParentItem(target);
    image->hide();
    const QImage picture = m_pictures.picture(src);
    // An unusable picture is reported and leaves the reused image hidden with no further setup;
    // callers read nullptr as no image.
    if (picture.isNull()) {
        emit statusMessage(fromUtf8(messages::PictureError) + QFileInfo(src).fileName(), 0);
        return nullptr;
    }
    image->setPicture(picture);
    image->LastURL = src;
    const QSize pictureSize = image->picture().size();
    image->setPos(offset(x), offset(y));
    // A width or height below 1 makes the image take the picture's own size: w 0 with h 50 on an
    // 800 by 600 picture gives 800 by 600. Every side is clamped to 16384.
    image->setSize(w < 1 || h < 1 ? QSizeF(side(pictureSize.width()), side(pictureSize.height()))
                                  : QSizeF(side(w), side(h)));
    image->setOpacity(alpha / 100.0);
    image->Alpha1 = image->opacity();
    image->Alpha2 = alpha2 / 100.0;
    image->Task = task;
    setObjectTag(image, id);
    // Only named elements can be found by user name; every image stays reachable by its generated
    // name.
    if (!objName.isEmpty())
        m_pool.registerName(objName, id, image->objectName());
    image->show();
    bringToFront(image);
    return image;
}

void PageBuilder::AddLabelFromXMLByID(int itemID, WorkAreaItem *owner) {
    const page::LabelElement label = page::LabelElement::read(page::ElementReader(*m_doc, itemID));
    // A label without text builds nothing and takes no TEXT_ number.
    if (label.text.isEmpty())
        return;
    AddLable(label.text, label.size, label.x, label.y, 0, 0, -1, label.colour, owner, itemID,
             label.name);
}

bool PageBuilder::AddLable(const QString &text, int size, int x, int y, int w, int h, int posTag,
                           QRgb colour, QGraphicsItem *target, int myTag, const QString &objName) {
    if (text.isEmpty())
        return false;
    auto *label = reuseOrCreate<TextObject>(ObjectKind::TLabel, QStringLiteral("TEXT_"));
    label->setParentItem(target);
    label->setPos(offset(x), offset(y));
    setObjectTag(label, myTag);
    label->setColour(QColor::fromRgba(colour));
    label->setFontSize(size);
    label->setAlignment(Qt::AlignCenter);
    label->setText(text);
    // With a width, the label gets a fixed box that SetTxtPos places against its parent. Without
    // one, the text sizes itself and keeps its x and y.
    if (w != 0) {
        label->setSize(QSizeF(side(w), side(h)));
        SetTxtPos(label, posTag, target);
    } else {
        label->setAutoSize(true);
    }
    if (!objName.isEmpty())
        m_pool.registerName(objName, myTag, label->objectName());
    label->show();
    bringToFront(label);
    return true;
}

void PageBuilder::SetTxtPos(TextObject *label, int posTag, QGraphicsItem *parentImage) {
    auto *image = qgraphicsitem_cast<QGraphicsItem *>(parentImage);
    const auto *picture = dynamic_cast<const TmyImage *>(image);
    // Placement applies only inside a picture; labels on the work area keep the box they were
    // given.
    if (!picture)
        return;
    const auto place = draw::captionPlace(posTag, picture->size(),
                                          QSize(label->GetTXTWidth(), label->GetTXTHeight()));
    // When captionPlace gives no place, the centred box set by AddLable stays.
    if (!place)
        return;
    label->setAlignment(place->alignment);
    label->setSize(place->box.size());
    label->setPos(place->box.topLeft());
}

void PageBuilder::AddstandarObjectFromXML(int xmlID, WorkAreaItem *target) {
    const page::StandardElement element =
        page::StandardElement::read(page::ElementReader(*m_doc, xmlID));
    const StandardKind *kind = standardKind(element.element);
    if (!kind)
        return;
    const QString &name = element.name;
    // Coordinates and sizes are clamped before any object sees them.
    const QRectF bounds(offset(int(element.bounds.x())), offset(int(element.bounds.y())),
                        side(int(element.bounds.width())), side(int(element.bounds.height())));
    const QString &title = element.text;

    // Event elements register their event type with PageEvents and build nothing.
    if (qstrcmp(kind->element, page::names::Event) == 0) {
        m_events.SetEvenListItemByName(element.eventType, xmlID);
        return;
    }
    if (kind->kind == ObjectKind::TTimer) {
        // Timers go to PageTimers with the element's name and interval and build no object;
        // timerAdded follows each one.
        m_timers.add(TTimeList{name, 0, element.interval, xmlID});
        emit timerAdded();
        return;
    }

    QGraphicsObject *object = nullptr;
    switch (kind->kind) {
    case ObjectKind::TrichRect: {
        auto *rect = reuseOrCreate<TrichRect>(kind->kind, QString::fromLatin1(kind->prefix));
        rect->setParentItem(target);
        setObjectTag(rect, xmlID);
        rect->ButtonType = 1;
        rect->setText(title);
        rect->SetRichRectAttr(*m_doc, xmlID);
        rect->setPos(bounds.topLeft());
        rect->setSize(bounds.size());
        object = rect;
        break;
    }
    case ObjectKind::TrichSwitch: {
        auto *toggle = reuseOrCreate<TrichSwitch>(kind->kind, QString::fromLatin1(kind->prefix));
        toggle->setParentItem(target);
        setObjectTag(toggle, xmlID);
        toggle->setText(title);
        toggle->SetRichSwitchAttr(*m_doc, xmlID);
        toggle->setPos(bounds.topLeft());
        toggle->setSize(bounds.size());
        // refreshSize follows setSize, and the pressed state comes last, from this element's saved
        // state.
        toggle->refreshSize();
        toggle->setIsPressed(page::RichSwitchElement::opensOn(savedState(xmlID)));
        object = toggle;
        break;
    }
    default:
        object = buildStandardObject(kind->kind, QString::fromLatin1(kind->prefix), element, bounds,
                                     target);
        break;
    }
    if (!object)
        return;
    // Set again here for every kind, after the class-specific setup.
    setObjectTag(object, xmlID);
    if (!name.isEmpty())
        m_pool.registerName(name, xmlID, object->objectName());
    object->show();
    bringToFront(object);
}

QGraphicsObject *PageBuilder::buildStandardObject(ObjectKind kind, const QString &prefix,
                                                  const page::StandardElement &element,
                                                  const QRectF &bounds, WorkAreaItem *target) {
    if (kind == ObjectKind::TWebBrowser) {
        auto *web = reuseOrCreate<WebObject>(kind, prefix);
        web->setParentItem(target);
        // A web object attaches to the scene's first view, when the target is in a scene that has
        // one.
        if (QGraphicsScene *scene = target->scene(); scene && !scene->views().isEmpty())
            web->attachTo(scene->views().constFirst());
        web->setBounds(bounds);
        web->setAlign(element.align);
        web->setUrl(element.url);
        // The notice that no browser is available is sent once per builder, not once per page.
        if (!WebObject::browserAvailable() && !m_webNoticeShown) {
            m_webNoticeShown = true;
            emit statusMessage(WebObject::fallbackNotice(), 5);
        }
        return web;
    }
    if (kind == ObjectKind::TMediaPlayerControl) {
        auto *media = reuseOrCreate<MediaObject>(kind, prefix);
        media->setParentItem(target);
        media->setPos(bounds.topLeft());
        media->setSize(bounds.size());
        const QString &url = element.url;
        if (!url.isEmpty()) {
            const QString path = project::mediaPath(m_uiRoot, url);
            // A url containing a colon is used without checking for a file; any other must exist
            // at the resolved media path, or no source is set.
            if (url.contains(u':') || project::fileExists(path)) {
                media->setSource(path);
                // Stopped first, and played only when autoPlay is set.
                media->stop();
                if (element.autoPlay)
                    media->play();
            }
        }
        return media;
    }

    // The make function builds the widget-backed proxy for this kind, and a reused proxy is
    // configured again below.
    auto *proxy = reuseOrCreate<QGraphicsProxyWidget>(
        kind, prefix, [kind] { return createStandardObject(kind); });
    proxy->setParentItem(target);
    // Every control-specific setting comes from the element through ControlSpec.
    const StandardObjectSpec spec{controls::ControlSpec::of(element), kind, bounds};
    configureStandardObject(proxy, spec);
    return proxy;
}

void PageBuilder::resetPageObject(QGraphicsObject *object) {
    if (auto *web = qobject_cast<WebObject *>(object)) {
        web->clear();
    } else if (auto *media = qobject_cast<MediaObject *>(object)) {
        media->clear();
    } else if (auto *proxy = qobject_cast<QGraphicsProxyWidget *>(object)) {
        resetStandardObject(proxy);
    } else {
        // Other objects are only hidden and reset; their content waits for the next page's setup.
        object->hide();
        setObjectTag(object, -1);
        object->setRotation(0);
    }
}
