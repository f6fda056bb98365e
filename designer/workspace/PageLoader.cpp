/*
 * Builds the design surface's items from a page document, one object per element. LoadPage resets
 * the LoadedPage record and reads element 0, the page's settings, into its size, host and text
 * counter. It lays a colour rectangle and a background picture beneath everything, then loads each
 * element from index 1 that is not marked deleted. The element's name picks the kind of object: a
 * label, an image button, or a standard control or marker. Position and size values that are not
 * integers are collected as UnreadableValue, and the object that has them is marked. Pictures are
 * decoded once per path and kept in m_pictures.
 */
#include "PageLoader.h"

#include "DesignSurface.h"
#include "SurfaceItems.h"
#include "controls/StandardControls.h"
#include "draw/ImageFunctions.h"
#include "draw/SizeLimits.h"
#include "page/ElementReader.h"
#include "page/ImageElements.h"
#include "page/PageDocument.h"
#include "page/PageNames.h"
#include "page/PageSettings.h"
#include "page/RichElements.h"
#include "page/StandardElements.h"
#include "page/ValueForms.h"
#include "project/ProjectPaths.h"
#include "text/Rounding.h"

#include <QDir>

#include <QGraphicsProxyWidget>
#include <QLineEdit>

#include <limits>

namespace attr = page::names::attr;

namespace studio {

namespace {

// Positions beyond this are the marks of a text dragged off the page.
constexpr int FarOff = 65500;

QString name(const char *text) {
    return QString::fromLatin1(text);
}

bool is(const QString &elementName, const char *name) {
    return elementName == QLatin1String(name);
}

// Text numbers go on from the page's `count`, which may be any 32-bit value:
// past the largest they wrap to the smallest rather than overflow, so that
// names stay distinct.
int takeNumber(int &counter) {
    // For example, a counter of 7 returns 7 and leaves 8; a counter of INT_MAX returns INT_MAX and
    // leaves INT_MIN.
    const int number = counter;
    counter =
        number == std::numeric_limits<int>::max() ? std::numeric_limits<int>::min() : number + 1;
    return number;
}

// A picture's box: the size given, or the picture's own when a side is below 1.
QSizeF pictureBox(int width, int height, const QImage &picture) {
    // Width 0 with height 50 gives the picture's own size, since one side below 1 is enough.
    return width < 1 || height < 1 ? QSizeF(picture.size()) : QSizeF(width, height);
}

// A level display, or a slider's track, showing `percent` of its picture.
void showPart(TmyImage &image, int percent) {
    QImage picture = image.picture();
    // The last argument is true for a taller-than-wide image, e.g. 40×200, so the part runs along
    // its height.
    Image_functions::ShowPart(picture, percent, image.size().width() < image.size().height());
    image.setPicture(picture);
}

// A value-taking image object shows its value as a player shows it when the
// page opens: a knob turned (and its background cut when it says so), a
// slider's thumb on its track, a level display cut, a two-state button on.
void showAsOpened(TmyImage &image, TmyImage *background, const page::ImageButtonElement &element) {
    // Opacity and rotation apply to every image button, including those that take no value.
    image.setOpacity(element.alphaAtOpen() / 100.0);
    image.setRotation(element.rotationAtOpen());
    if (!element.takesValue())
        return;
    switch (element.kind()) {
    case page::ButtonKind::Knob:
        if (element.richEffect && background) {
            QImage cut = background->picture();
            // The rotation is rounded half to even before cutting: 42.5 degrees cuts at 42.
            Image_functions::ClearPolyByAngle(cut, text::roundHalfEven(image.rotation()));
            background->setPicture(cut);
        }
        break;
    case page::ButtonKind::Slider: {
        // Without a background, the stop is worked out with no track size.
        const page::SliderStop stop =
            page::sliderStop(background ? std::optional<QSizeF>(background->size()) : std::nullopt,
                             image.size(), element.value, -1, -1);
        if (stop.horizontal)
            image.setX(stop.offset);
        else
            image.setY(stop.offset);
        if (element.richEffect && background && stop.percent)
            showPart(*background, *stop.percent);
        break;
    }
    case page::ButtonKind::Level:
        // Values above 100 leave the picture whole.
        if (element.value <= 100)
            showPart(image, element.value);
        break;
    default:
        break;
    }
}

// A standard control as the player builds it for the element; none for
// other elements.
QGraphicsProxyWidget *standardControl(const page::StandardElement &element) {
    const std::optional<controls::StandardControl> control =
        controls::standardControlOf(element.element);
    if (!control)
        return nullptr;
    QWidget *widget = controls::createControl(*control);
    controls::configureControl(widget, *control, controls::ControlSpec::of(element));
    // The page is designed here, not used: its edits take no typing.
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setReadOnly(true);
    auto *proxy = new QGraphicsProxyWidget;
    proxy->setWidget(widget);
    // Lowering the minimum lets the resize below make a control smaller than its widget would
    // allow.
    proxy->setMinimumSize(0, 0);
    // A widget paints through its style, slowly: the surface reuses its
    // picture until the widget changes.
    proxy->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    return proxy;
}

} // namespace

// Keeps references: the surface, the root string and the LoadedPage must outlive the loader.
PageLoader::PageLoader(DesignSurface &surface, const QString &projectRoot, LoadedPage &page)
    : m_surface(surface), m_projectRoot(projectRoot), m_page(page) {}

QList<UnreadableValue> PageLoader::LoadPage(const page::PageDocument &doc) {
    // The record starts empty, so image numbering starts again; addedCount is then set from the
    // page's count.
    m_page = LoadedPage();
    m_unreadable.clear();
    // A document without even its settings element leaves the surface untouched and reports
    // nothing.
    if (doc.childCount() == 0)
        return {};
    loadPageLook(doc);
    for (int index = 1; index < doc.childCount(); ++index)
        loadObject(doc, index);
    return m_unreadable;
}

void PageLoader::takePicturesFrom(const QString &folder) {
    m_pictureFolder = folder;
}

QString PageLoader::picturePathOf(const QString &src) const {
    if (m_pictureFolder.isEmpty())
        return project::picturePath(m_projectRoot, src);
    return QDir(m_pictureFolder).filePath(project::toNativeName(src));
}

QImage PageLoader::picture(const QString &path) {
    // A failed decode is cached as a null image too, so a bad path is not read again.
    if (const auto found = m_pictures.constFind(path); found != m_pictures.cend())
        return *found;
    QImage decoded(path);
    if (!decoded.isNull())
        decoded = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_pictures.insert(path, decoded);
    return decoded;
}

void PageLoader::loadPageLook(const page::PageDocument &doc) {
    loadSettings(doc);
    loadBackground(doc);
}

// The list is cleared first, so only this element's unreadable values are returned.
QList<UnreadableValue> PageLoader::loadElement(const page::PageDocument &doc, int index) {
    m_unreadable.clear();
    loadObject(doc, index);
    return m_unreadable;
}

// Positions and sizes are integers when present.
void PageLoader::checkIntegers(const page::ElementReader &element, int index) {
    for (const char *key : {attr::X, attr::Y, attr::Width, attr::Height}) {
        // An absent key is not checked; only a present value that fails to parse is listed.
        if (element.has(key) && !page::parseInteger(element.text(key)))
            m_unreadable.append(UnreadableValue{index, element.name(), QString::fromLatin1(key),
                                                element.text(key)});
    }
}

void PageLoader::loadObject(const page::PageDocument &doc, int index) {
    // Indices 0 and past the end, and elements marked deleted, make no object.
    if (index < 1 || index >= doc.childCount() || doc.isMarkedDeleted(index))
        return;
    // Only values found while loading this element mark its object.
    const qsizetype unreadableBefore = m_unreadable.size();
    const QString element = doc.elementName(index);
    QGraphicsItem *object = is(element, page::names::Label)    ? loadLabel(doc, index)
                            : is(element, page::names::Button) ? loadImage(doc, index)
                                                               : loadStandardObject(doc, index);
    // An element that made no object still leaves its unreadable values in the list.
    if (!object)
        return;
    // Objects stack in the order of their elements, however they were made.
    object->setZValue(index);
    if (m_unreadable.size() > unreadableBefore)
        markUnreadable(object);
}

void PageLoader::loadSettings(const page::PageDocument &doc) {
    const page::ElementReader settings(doc, 0);
    // Width and height default to 1920 and 1080 and are held within 1..8192: a width of 10000
    // becomes 8192.
    m_page.TargetWide = qBound(1, settings.integer(attr::Width, 1920), 8192);
    m_page.TargetHeight = qBound(1, settings.integer(attr::Height, 1080), 8192);
    m_page.TargetHost = settings.text(attr::Host);
    const QString count = settings.text(attr::count);
    // A page without a count starts its text numbers at 0.
    m_page.addedCount = count.isEmpty() ? 0 : page::readInteger(count, 100);
    m_surface.setPageSize(QSize(m_page.TargetWide, m_page.TargetHeight));
}

void PageLoader::loadBackground(const page::PageDocument &doc) {
    const page::ElementReader settings(doc, 0);
    const QSizeF pageSize = m_surface.pageSize();

    auto *colour = new TrichRect(m_surface.MainWorkArea());
    colour->setObjectName(QStringLiteral("richRect_PageBG"));
    // Both page items carry element 0's key, so a change of the settings remakes them.
    setItemKey(colour, doc.elementKey(0));
    colour->setZValue(-2);
    const page::PageSettings values = page::PageSettings::read(doc);
    draw::RichRectLook look;
    look.size = pageSize;
    look.borderWidth = 0;
    // Without a colour the fill is 0.
    look.fillColour = values.color.value_or(0);
    look.gradientEnd = values.color1;
    colour->setLook(look);

    auto *background = new TmyImage(m_surface.MainWorkArea());
    background->setObjectName(QStringLiteral("IMG_BG"));
    setItemKey(background, doc.elementKey(0));
    background->setNaturalSize(true);
    background->setZValue(-1);
    background->setSize(pageSize);
    // bgAlpha is a percentage: 50 gives opacity 0.5.
    background->setOpacity(values.bgAlpha / 100.0);
    const QString src = settings.text(attr::src);
    const QString path = picturePathOf(src);
    // A missing picture leaves the background item empty, yet it is still placed, sized and
    // recorded.
    if (project::fileExists(path))
        background->setPicture(picture(path));
    m_page.BackGroudIMG = background;
}

QGraphicsItem *PageLoader::loadLabel(const page::PageDocument &doc, int index) {
    const page::ElementReader reader(doc, index);
    checkIntegers(reader, index);
    const page::LabelElement element = page::LabelElement::read(reader);
    // An empty text makes no label, though its integer checks have already been counted.
    if (element.text.isEmpty())
        return nullptr;
    auto *label = new TmyLabel(m_surface.MainWorkArea());
    label->setObjectName(QStringLiteral("TEXT_") + QString::number(takeNumber(m_page.addedCount)));
    setItemKey(label, doc.elementKey(index));
    label->setLook(draw::TextLook{element.text, element.size, QColor::fromRgba(element.colour),
                                  Qt::AlignCenter});
    label->setSize(label->textSize());
    // Either coordinate above 65500 puts the label at the origin: x 65535 with y 10 gives (0, 0).
    label->setPos(element.x > FarOff || element.y > FarOff ? QPointF(0, 0)
                                                           : QPointF(element.x, element.y));
    // C++ keeps the sign of %: -30 stays -30, and 400 becomes 40.
    label->setRotation(element.angle % 360);
    return label;
}

QGraphicsItem *PageLoader::loadImage(const page::PageDocument &doc, int index) {
    const page::ElementReader reader(doc, index);
    checkIntegers(reader, index);
    const page::ImageButtonElement element = page::ImageButtonElement::read(reader);
    const QString path = picturePathOf(element.src);
    // A missing picture makes no object, and its parts are then left unchecked.
    if (!project::fileExists(path))
        return nullptr;
    for (const page::ElementReader &part : reader.parts())
        checkIntegers(part, index);

    TmyImage *background = nullptr;
    if (element.background) {
        const page::ImageBackground &bg = *element.background;
        const QString bgPath = picturePathOf(bg.src);
        if (project::fileExists(bgPath)) {
            background = new TmyImage(m_surface.MainWorkArea());
            // The background takes the next number first: from a count of 0, it is IMG_1 and the
            // button IMG_2.
            background->setObjectName(QStringLiteral("IMG_") +
                                      QString::number(++m_page.AddedImgCount));
            background->setPicture(picture(bgPath));
            background->setSize(pictureBox(bg.width, bg.height, background->picture()));
            background->setPos(bg.x, bg.y);
            setItemKey(background, doc.elementKey(index));
        }
    }

    // With a background, the button is its child and moves with it.
    QGraphicsItem *parent =
        background ? static_cast<QGraphicsItem *>(background) : m_surface.MainWorkArea();
    auto *image = new TmyImage(parent);
    image->setObjectName(QStringLiteral("IMG_") + QString::number(++m_page.AddedImgCount));
    // The button stays hidden while it is built and is shown once its caption is placed.
    image->hide();
    image->setPicture(picture(path));
    image->setSize(pictureBox(element.width, element.height, image->picture()));
    image->setPos(element.x, element.y);
    image->isButton = true;
    setItemKey(image, doc.elementKey(index));
    // This runs after size and position, because a slider's stop overrides x or y.
    showAsOpened(*image, background, element);

    const page::ImageCaption &caption = element.caption;
    if (!caption.text.isEmpty()) {
        auto *label = new TmyLabel(image);
        label->setObjectName(QStringLiteral("TEXT_") +
                             QString::number(takeNumber(m_page.addedCount)));
        setItemKey(label, doc.elementKey(index));
        label->setLook(draw::TextLook{caption.text, caption.size, QColor::fromRgba(caption.colour),
                                      Qt::AlignCenter});
        label->setSize(image->size());
        // Without a place, the caption stays centred over the whole image.
        if (const auto place = draw::captionPlace(caption.pos, image->size(), label->textSize())) {
            draw::TextLook look = label->look();
            look.alignment = place->alignment;
            label->setLook(look);
            label->setSize(place->box.size());
            label->setPos(place->box.topLeft());
        }
    }
    image->show();
    // The returned item is the top one, so loadObject stacks and marks the background, with the
    // button inside it.
    return background ? static_cast<QGraphicsItem *>(background) : image;
}

QGraphicsItem *PageLoader::loadStandardObject(const page::PageDocument &doc, int index) {
    const page::ElementReader element(doc, index);
    checkIntegers(element, index);
    const page::StandardElement standard = page::StandardElement::read(element);
    const QString &elementName = standard.element;
    // Standard objects are named by element index, not by a counter.
    const QString number = QString::number(index);
    const QRectF &bounds = standard.bounds;
    QGraphicsItem *parent = m_surface.MainWorkArea();
    QGraphicsObject *object = nullptr;

    if (is(elementName, page::names::richRect)) {
        auto *rect = new TrichRect(parent);
        draw::RichRectLook base;
        base.size = bounds.size();
        base.caption.text = standard.text;
        const page::RichRectElement values = page::RichRectElement::read(element, base);
        draw::RichRectLook look = values.look;
        // The bounds' size wins over any size the read produced.
        look.size = bounds.size();
        rect->setLook(look);
        rect->setOpacity(values.alpha / 100.0);
        rect->setObjectName(QStringLiteral("MyrichRect_") + number);
        object = rect;
    } else if (is(elementName, page::names::richSwitch)) {
        auto *toggle = new TrichSwitch(parent);
        draw::RichSwitchLook base;
        base.size = bounds.size();
        base.radius = 6;
        base.caption.wordWrap = false;
        const page::RichSwitchElement values = page::RichSwitchElement::read(element, base);
        // The designer keeps no switch states: a switch shows what a player
        // that has none kept for it shows.
        const bool on = page::RichSwitchElement::opensOn(QString());
        toggle->setLook(values.lookWhen(on, standard.text));
        toggle->switch_is_on = on;
        toggle->setObjectName(QStringLiteral("MyrichSwitch_") + number);
        object = toggle;
    } else if (QGraphicsProxyWidget *proxy = standardControl(standard)) {
        proxy->setParentItem(parent);
        proxy->setObjectName(elementName + u'_' + number);
        // Clamped as every object's size is: styles and the item cache paint a
        // control through a picture of its whole size.
        proxy->resize(draw::limits::size(bounds.size()));
        object = proxy;
    } else {
        const bool timer = is(elementName, page::names::Timer);
        const bool event = is(elementName, page::names::Event);
        // Elements that are neither timers nor events also get the "E" marker and are named
        // MyOther_.
        auto *marker = new TEventObj(timer ? QStringLiteral("T") : QStringLiteral("E"), parent);
        const QString iconPath = picturePathOf(standard.text);
        // The element's text is used as the marker's icon picture; with no such file, the marker
        // has no icon.
        if (project::fileExists(iconPath))
            marker->setIcon(QImage(iconPath));
        // Timers are always 64×64; other markers take their bounds.
        marker->setSize(timer ? QSizeF(64, 64) : bounds.size());
        marker->setObjectName((timer   ? name("Timer_")
                               : event ? name("MyEvent_")
                                       : name("MyOther_")) +
                              number);
        object = marker;
    }
    // Every standard object is placed at its bounds' corner and keyed to its element.
    object->setPos(bounds.topLeft());
    setItemKey(object, doc.elementKey(index));
    return object;
}

} // namespace studio
