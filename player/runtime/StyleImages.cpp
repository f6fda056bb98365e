/*
 * Keeps a capped pool of pictures, made on the page's work area, that style scripts can place from
 * a file, copy from a named page picture, free by name and clear. A slot is handed out again only
 * while its ButtonType is negative, which Style_FreeIMG and Style_ClearALL set. A slot gets the
 * push-button type whenever it is handed out. Each new slot is named by its index in the pool, and
 * that name is what the script-facing calls return and take.
 */
#include "StyleImages.h"

#include "ObjectGeometry.h"
#include "ObjectOperations.h"
#include "PageSurface.h"
#include "TmyImage.h"
#include "project/ProjectPaths.h"

#include <algorithm>

StyleImages::StyleImages(ObjectOperations &operations, QObject *parent)
    : QObject(parent), m_operations(operations) {}

// Reuses the first freed slot; otherwise appends a new one until MaxStyleImages exist, then
// returns null. For example, with three slots where the second is freed, the second comes back and
// *appended stays false.
TmyImage *StyleImages::takeSlot(bool *appended) {
    *appended = false;
    const auto free = std::find_if(m_images.begin(), m_images.end(),
                                   [](const TmyImage *image) { return image->ButtonType < 0; });
    if (free != m_images.end()) {
        (*free)->ButtonType = page::buttonTypeOf(page::ButtonKind::Push);
        return *free;
    }
    if (int(m_images.size()) >= MaxStyleImages)
        return nullptr;
    auto *image = new TmyImage(m_operations.MainWorkArea());
    image->setObjectName(QStringLiteral("StyBTN_") + QString::number(m_images.size()));
    image->ButtonType = page::buttonTypeOf(page::ButtonKind::Push);
    image->setAcceptedMouseButtons(Qt::NoButton);
    image->setAcceptHoverEvents(false);
    m_images.push_back(image);
    *appended = true;
    return image;
}

void StyleImages::showAt(TmyImage *image, const QPointF &pos) {
    image->setPos(pos);
    object_geometry::setObjectScale(image, 1, 1);
    object_geometry::bringToFront(image);
    image->show();
}

QString StyleImages::Style_NewIMG(const QString &url, double imgx, double imgy) {
    bool appended = false;
    TmyImage *image = takeSlot(&appended);
    if (!image)
        return QString();
    const QString path = project::picturePath(m_operations.projectRoot(), url);
    // When the file is missing or unreadable, the slot keeps whatever picture and size it had and
    // is still shown, and its name is returned.
    if (project::fileExists(path) && image->loadPicture(path))
        image->setSize(image->picture().size());
    showAt(image, QPointF(imgx, imgy));
    return image->objectName();
}

QString StyleImages::Style_CloneIMG(const QString &sourceName) {
    const auto *source = qobject_cast<const TmyImage *>(m_operations.namedObject(sourceName));
    if (!source)
        return QString();
    const bool hadImages = !m_images.empty();
    bool appended = false;
    TmyImage *image = takeSlot(&appended);
    if (!image)
        return QString();
    // Only a slot added beside earlier ones takes the source's turn; a
    // reused or very first slot keeps its own.
    if (appended && hadImages)
        image->setRotation(source->rotation());
    image->ButtonType = source->ButtonType;
    image->isButton = source->isButton;
    image->setPicture(source->picture());
    image->setSize(source->size());
    showAt(image, source->pos());
    return image->objectName();
}

// The slot stays in the pool, hidden and unrotated with its picture kept, until takeSlot hands it
// out again; false when no slot has that name.
bool StyleImages::Style_FreeIMG(const QString &styleName) {
    const auto found = std::find_if(m_images.begin(), m_images.end(), [&](const TmyImage *image) {
        return image->objectName() == styleName;
    });
    if (found == m_images.end())
        return false;
    (*found)->setRotation(0);
    (*found)->hide();
    (*found)->ButtonType = -1;
    return true;
}

// Unlike Style_FreeIMG, this drops every picture but leaves rotations as they are.
void StyleImages::Style_ClearALL() {
    for (TmyImage *image : m_images) {
        image->clearPicture();
        image->hide();
        image->ButtonType = -1;
    }
}
