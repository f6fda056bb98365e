/*
 * Carries out the object commands of page scripts: finding an object, then changing or reading its
 * text, value, visibility, input, stacking, geometry or picture. Lookups go through the
 * ObjectPool, first by the user names the current page registered and then by generated component
 * name. Most commands then fall back to an optional injected lookup function for names the pool
 * does not know. UpdateUI and CutImgByAngle hold a SystemChange::Guard for their whole run, and
 * value reads and writes are handed to object_values.
 */
#include "ObjectOperations.h"

#include "ImageButtons.h"
#include "draw/ImageFunctions.h"
#include "ObjectGeometry.h"
#include "ObjectPool.h"
#include "ObjectValues.h"
#include "PageSurface.h"
#include "SystemChange.h"
#include "TextObject.h"
#include "TmyImage.h"
#include "TrichRect.h"
#include "draw/SizeLimits.h"
#include "project/ProjectPaths.h"

#include <QGraphicsProxyWidget>

using namespace object_geometry;

namespace {

// Image kinds whose value SetButtonStatus sets: two-state button, knob,
// slider, level display. The others only take an opacity.
bool hasButtonValue(page::ButtonKind kind) {
    return kind == page::ButtonKind::TwoState || page::isDragged(kind);
}

// Callers treat an alpha outside 0 to 100, such as -1, as no change to opacity or value.
bool isPercent(int alpha) {
    return alpha >= 0 && alpha <= 100;
}

// A state report turns a text by tenths of a full turn.
constexpr double DegreesPerPercentStep = 36;
// Shorter streams cannot hold a picture worth showing.
constexpr int MinPictureStreamSize = 256;

} // namespace

ObjectOperations::ObjectOperations(ObjectPool &pool, SystemChange &systemChange,
                                   WorkAreaItem *MainWorkArea, QObject *parent)
    : QObject(parent), m_pool(pool), m_systemChange(systemChange), m_workArea(MainWorkArea) {}

// Resolves a script name to an index into the pool's object list. A user name registered for the
// current page is matched case-insensitively, and the first match supplies its component name. The
// object list is then scanned, case-sensitively, for that component name or for the given text
// taken as a component name. If "Lamp" was registered for IMG_3, both "lamp" and "IMG_3" find it.
// The lowest matching index wins, and empty or unknown names give -1.
int ObjectOperations::GetNamedObjID(const QString &objNamestr) const {
    if (objNamestr.isEmpty())
        return -1;
    QString componentName;
    for (const TUserObjectNameList &entry : m_pool.AllObjNameID()) {
        if (entry.UserName.compare(objNamestr, Qt::CaseInsensitive) == 0) {
            componentName = entry.objectName;
            break;
        }
    }
    const std::vector<QGraphicsObject *> &objects = m_pool.AllObjects();
    for (int i = 0; i < int(objects.size()); ++i) {
        // A null slot gives an empty name, which never matches: empty input returned early, and
        // componentName is only compared when it was found.
        const QString name = objects[i] ? objects[i]->objectName() : QString();
        if ((!componentName.isEmpty() && name == componentName) || name == objNamestr)
            return i;
    }
    return -1;
}

int ObjectOperations::GetNamedObjIDByRealName(const QString &RealName) const {
    const std::vector<QGraphicsObject *> &objects = m_pool.AllObjects();
    for (int i = 0; i < int(objects.size()); ++i) {
        if (objects[i] && objects[i]->objectName() == RealName)
            return i;
    }
    return -1;
}

QGraphicsObject *ObjectOperations::namedObject(const QString &objNamestr) const {
    const int index = GetNamedObjID(objNamestr);
    return index < 0 ? nullptr : m_pool.AllObjects()[size_t(index)];
}

QGraphicsObject *ObjectOperations::findObject(const QString &objname) const {
    if (QGraphicsObject *object = namedObject(objname))
        return object;
    // The fallback is optional and is never asked about an empty name. An object found this way
    // has no pool index.
    return m_fallback && !objname.isEmpty() ? m_fallback(objname) : nullptr;
}

TmyImage *ObjectOperations::findImage(const QString &objname) const {
    return qobject_cast<TmyImage *>(findObject(objname));
}

bool ObjectOperations::UpdateUI(const QString &objname, const QString &txt, int alpha,
                                int percent) {
    // The guard lives until return, so every change below, including those made in updateImage and
    // object_values, happens inside it.
    SystemChange::Guard changing(m_systemChange);
    QGraphicsObject *object = findObject(objname);
    if (!object)
        return false;
    if (auto *image = qobject_cast<TmyImage *>(object)) {
        updateImage(image, txt, alpha);
    } else if (auto *text = qobject_cast<TextObject *>(object)) {
        // Empty text leaves the current text, and alpha and percent are still applied on their
        // own.
        if (!txt.isEmpty())
            text->setText(txt);
        if (isPercent(alpha))
            text->setOpacity(alpha / 100.0);
        // A negative percent leaves the rotation as it is.
        if (percent >= 0)
            text->setRotation(percent * DegreesPerPercentStep);
    } else {
        // Objects that are neither pictures nor texts get the raw alpha, unchecked, through
        // object_values.
        SetNamedObjValue(object, txt, alpha);
    }
    return true;
}

// For a button, only a first child that is a text counts as its caption. For a plain picture, each
// text child before the first picture child receives txt, even an empty one, and that inner
// picture becomes the target of the value or opacity below.
void ObjectOperations::updateImage(TmyImage *image, const QString &txt, int alpha) {
    TmyImage *target = image;
    const QList<QGraphicsItem *> children = image->childItems();
    if (image->isButton) {
        auto *caption = children.isEmpty() ? nullptr : dynamic_cast<TextObject *>(children[0]);
        if (caption && !txt.isEmpty())
            caption->setText(txt);
    } else {
        // A background picture passes the report on to the picture it holds.
        for (QGraphicsItem *child : children) {
            if (auto *caption = dynamic_cast<TextObject *>(child)) {
                caption->setText(txt);
            } else if (auto *inner = dynamic_cast<TmyImage *>(child)) {
                target = inner;
                // Children after the inner picture are not visited.
                break;
            }
        }
    }
    // The captions are already set at this point, so an out-of-range alpha still changes text.
    if (!isPercent(alpha))
        return;
    // Value-taking kinds get alpha as their button value through SetButtonStatus. Other pictures
    // get it as opacity, so 40 becomes 0.4.
    if (hasButtonValue(target->kind()))
        SetButtonStatus(target, txt, alpha);
    else
        target->setOpacity(alpha / 100.0);
}

void ObjectOperations::SetObjectValue(QGraphicsObject *Sender, const QString &value, int alpha) {
    object_values::SetObjectValue(Sender, value, alpha, m_uiRoot);
}

void ObjectOperations::SetNamedObjValue(QGraphicsObject *Obj, const QString &value, int alpha) {
    if (Obj)
        SetObjectValue(Obj, value, alpha);
}

QString ObjectOperations::GetObjectValue(const QGraphicsObject *Sender) const {
    return object_values::GetObjectValue(Sender);
}

QString ObjectOperations::GetNamedObjValue(const QString &objNamestr) const {
    const QGraphicsObject *object = namedObject(objNamestr);
    return object ? GetObjectValue(object) : QString();
}

// An object found in the pool is only shown or hidden; one found through the fallback is also
// asked to repaint.
void ObjectOperations::SetObjectvisible(const QString &objname, bool isVisible) {
    if (QGraphicsObject *object = namedObject(objname)) {
        object->setVisible(isVisible);
    } else if (QGraphicsObject *component = findObject(objname)) {
        component->setVisible(isVisible);
        component->update();
    }
}

// Only pool objects are consulted, so an object reachable only through the fallback reads as
// hidden.
bool ObjectOperations::GetObjectvisible(const QString &objname) const {
    const QGraphicsObject *object = namedObject(objname);
    return object && object->isVisible();
}

bool ObjectOperations::SetObjectEnabled(const QString &objname, bool h) {
    QGraphicsObject *object = findObject(objname);
    if (!object)
        return false;
    // An item that takes no buttons is skipped by the scene's hit test, so
    // the press reaches what lies under it.
    object->setAcceptedMouseButtons(h ? Qt::LeftButton : Qt::NoButton);
    object->setAcceptHoverEvents(h);
    // An embedded widget receives mouse events itself, so it is also made transparent to them
    // while the object is disabled.
    if (auto *proxy = qobject_cast<QGraphicsProxyWidget *>(object); proxy && proxy->widget())
        proxy->widget()->setAttribute(Qt::WA_TransparentForMouseEvents, !h);
    return true;
}

bool ObjectOperations::ChangeObjZIdx(const QString &objname, int _zIndex) {
    QGraphicsObject *object = findObject(objname);
    if (!object)
        return false;
    // The index is a position among the object's siblings and is clamped, so out-of-range values
    // mean top or bottom.
    moveToStackPosition(object, _zIndex);
    return true;
}

int ObjectOperations::GetObjZIdx(const QString &objname) const {
    const QGraphicsObject *object = findObject(objname);
    // A missing object reads as 0, the same as the bottom position.
    return object ? stackPosition(object) : 0;
}

bool ObjectOperations::ChangeOBJFront(const QString &objname, bool isFront) {
    QGraphicsObject *object = findObject(objname);
    if (!object)
        return false;
    // A false isFront leaves the stacking unchanged but still reports success.
    if (isFront)
        bringToFront(object);
    return true;
}

bool ObjectOperations::ChangeObjPositionWH(const QString &objname, double x, double y, double w,
                                           double h, int ChangeID) {
    QGraphicsObject *object = findObject(objname);
    if (!object)
        return false;
    // ChangeID picks what changes: 1 x, 2 y, 3 width, 4 height, 5 position, 6 size, 7 position and
    // size. Other values change nothing and still return true. The current size is read first so
    // that one side can change while the other is kept.
    const QSizeF size = objectSize(object);
    switch (ChangeID) {
    case 1:
        object->setX(x);
        break;
    case 2:
        object->setY(y);
        break;
    case 3:
        if (w > 0)
            setObjectSize(object, QSizeF(w, size.height()));
        break;
    case 4:
        if (h > 0)
            setObjectSize(object, QSizeF(size.width(), h));
        break;
    case 5:
        object->setPos(x, y);
        break;
    case 6:
        // Case 6 keeps a side whose new value is not above 0, while case 7 keeps one below 1: a
        // width of 0.5 is used here but ignored in case 7.
        setObjectSize(object, QSizeF(w > 0 ? w : size.width(), h > 0 ? h : size.height()));
        break;
    case 7:
        object->setPos(x, y);
        setObjectSize(object, QSizeF(w < 1 ? size.width() : w, h < 1 ? size.height() : h));
        break;
    default:
        break;
    }
    return true;
}

// Uses the same ChangeID numbers for x, y, width and height. Values 5 and 6 return the work area's
// size instead of the object's, 7 returns an image's rotation, and 8 and 9 the pixel size of an
// image's picture. Non-images give 0 for 7 to 9, and a missing object gives 0 for every value.
double ObjectOperations::GetObjPositionWH(const QString &objname, int ChangeID) const {
    const QGraphicsObject *object = findObject(objname);
    if (!object)
        return 0;
    const auto *image = qobject_cast<const TmyImage *>(object);
    switch (ChangeID) {
    case 1:
        return object->x();
    case 2:
        return object->y();
    case 3:
        return objectSize(object).width();
    case 4:
        return objectSize(object).height();
    case 5:
        return m_workArea->size().width();
    case 6:
        return m_workArea->size().height();
    case 7:
        return image ? image->rotation() : 0;
    case 8:
        return image ? image->picture().width() : 0;
    case 9:
        return image ? image->picture().height() : 0;
    default:
        return 0;
    }
}

bool ObjectOperations::ChangeOBJscal(const QString &objname, double x, double y) {
    TmyImage *image = findImage(objname);
    if (!image)
        return false;
    // Only pictures can be scaled, and the scale replaces the picture's previous transform.
    setObjectScale(image, x, y);
    return true;
}

bool ObjectOperations::ChangeObjRotationAngle(const QString &objname, double Angle) {
    QGraphicsObject *object = findObject(objname);
    if (!object)
        return false;
    // The angle is limited by draw::limits::angle before use, and then the whole work area
    // repaints.
    object->setRotation(draw::limits::angle(Angle));
    m_workArea->update();
    return true;
}

bool ObjectOperations::ImgChangeURL(const QString &objname, const QString &url) {
    TmyImage *image = findImage(objname);
    if (!image)
        return false;
    // A url shorter than two characters, such as an empty one, reloads the picture from LastURL;
    // any other is resolved by project::picturePath under m_uiRoot. The file must exist and load
    // for the call to succeed.
    const QString path = url.size() < 2 ? image->LastURL : project::picturePath(m_uiRoot, url);
    return project::fileExists(path) && image->loadPicture(path);
}

bool ObjectOperations::LoadImgFromStream(const QString &objname, const QByteArray &myStream) {
    // Only pool objects are used here, with no fallback.
    auto *image = qobject_cast<TmyImage *>(namedObject(objname));
    if (!image || myStream.size() <= MinPictureStreamSize)
        return false;
    // From here on, a stream that does not decode leaves the image without a picture, because the
    // old one is cleared first.
    image->clearPicture();
    const QImage picture = QImage::fromData(myStream);
    if (picture.isNull())
        return false;
    image->setPicture(picture);
    return true;
}

bool ObjectOperations::CutImgByAngle(const QString &objname, int Angle, bool reload) {
    SystemChange::Guard changing(m_systemChange);
    TmyImage *image = findImage(objname);
    if (!image)
        return false;
    // The first cut keeps a copy of the uncut picture in CacheBitmap, and that copy is not
    // replaced while it is set.
    if (!image->picture().isNull() && !image->CacheBitmap)
        image->CacheBitmap = image->picture().copy();
    // With reload the cut starts from that copy, so cuts at different angles do not accumulate.
    // Without it, the current, already cut picture is cut again.
    QImage picture = reload && image->CacheBitmap ? *image->CacheBitmap : image->picture();
    Image_functions::ClearPolyByAngle(picture, Angle);
    image->setPicture(picture);
    return true;
}

bool ObjectOperations::ChangeRichRectByName(const QString &objname, int cType, uint32_t val1,
                                            uint32_t val2, int val3, uint32_t val4) {
    auto *rect = qobject_cast<TrichRect *>(findObject(objname));
    if (!rect)
        return false;
    // The four values pass through unchanged; what they mean depends on cType inside TrichRect.
    rect->ChangeRichRectArrt(cType, val1, val2, val3, val4);
    m_workArea->update();
    return true;
}
