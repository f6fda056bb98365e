/*
 * Builds the three lists of addable objects and turns either a drag out of a list or a double
 * click in the common list into new objects on the page. The common list holds fixed system
 * pictures. Each library is read from the index file in its folder, and an entry is kept only
 * while its picture file exists. An event filter on the lists' viewports remembers the press and
 * shows a floating picture over the design view while the pointer is left of the list. A release
 * far enough left is mapped to page coordinates and handed to addItem, which chooses the adder
 * call from the list and, for common controls, from the picture's file name.
 */
#include "ObjectLibrary.h"
#include "base/Messages.h"

#include "DesignView.h"
#include "ObjectAdder.h"
#include "base/StudioPaths.h"
#include "project/LibraryIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace studio {

namespace {

// How far left of the list the pointer must be to show the hint, and to drop.
constexpr int HintDistance = 20;
// Points left of a list's viewport have negative x, so both distances are tested as x < -distance.
// A release 30 pixels left of the list has shown the hint but adds nothing.
constexpr int DropDistance = 40;

enum CommonItem { DrawnButton, PictureButtons, Text };

QListWidget *newList() {
    auto *list = new QListWidget;
    list->setIconSize(QSize(64, 64));
    return list;
}

// The text is the description, a line break and the resolution, then the target after a space only
// when there is one. The picture's path is kept under Qt::UserRole, where addItem and the drag
// hint read it back.
QListWidgetItem *newItem(const QString &picture, const QString &description,
                         const QString &resolution, const QString &target) {
    auto *item =
        new QListWidgetItem(QIcon(picture), description + u'\n' + resolution +
                                                (target.isEmpty() ? QString() : u' ' + target));
    item->setData(Qt::UserRole, picture);
    return item;
}

} // namespace

ObjectLibrary::ObjectLibrary(const StudioPaths &paths, ObjectAdder &adder, DesignView &view,
                             QWidget *parent)
    : QWidget(parent), m_paths(paths), m_adder(adder), m_view(view), m_common(newList()),
      m_buttons(newList()), m_advanced(newList()), m_ImageTipsBox(new QLabel(view.viewport())) {
    m_ImageTipsBox->setObjectName(QStringLiteral("ImageTipsBox"));
    // Mouse events pass through the hint, so it never takes clicks from the view beneath it.
    m_ImageTipsBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ImageTipsBox->hide();
    m_common->setObjectName(QStringLiteral("ListBoxUserObject"));
    m_buttons->setObjectName(QStringLiteral("ListBoxbuttons"));
    m_advanced->setObjectName(QStringLiteral("ListBoxRichLib"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ui("常用控件")));
    layout->addWidget(m_common);
    layout->addWidget(new QLabel(ui("图片按钮库")));
    layout->addWidget(m_buttons, 1);
    layout->addWidget(new QLabel(ui("高级控件库")));
    layout->addWidget(m_advanced, 1);

    const QString system = m_paths.fromStored(QStringLiteral("data\\source\\system\\"));
    // A common control whose picture is missing is left out, so rows need not match this order.
    // That is why addItem tells the controls apart by file name, not by row.
    addCommon(m_common, system + QStringLiteral("newDraw.png"), ui("自画按钮"), ui("自定义矢量图"));
    addCommon(m_common, system + QStringLiteral("newButton.png"), ui("图片按钮"), ui("自选图片"));
    addCommon(m_common, system + QStringLiteral("newTEXT.png"), ui("文本文字"),
              QStringLiteral("Label"));
    addCommon(m_common, system + QStringLiteral("newUserDefine.png"), ui("自定义"), ui("所有类别"));
    fillLibrary(m_buttons, m_paths.fromStored(QStringLiteral("data\\source\\basic\\")));
    fillLibrary(m_advanced, m_paths.fromStored(QStringLiteral("data\\source\\advance\\")));

    // The filter goes on the viewports because that is where the lists' mouse events arrive.
    for (QListWidget *list : {m_common, m_buttons, m_advanced})
        list->viewport()->installEventFilter(this);
    connect(m_common, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // At the top-left point of the page that is in view.
        const QPoint visible = m_view.mapToScene(QPoint(0, 0)).toPoint();
        addItem(*m_common, m_common->row(item), QPoint(qMax(0, visible.x()), qMax(0, visible.y())));
    });
}

bool ObjectLibrary::isHintShown() const {
    return !m_ImageTipsBox->isHidden();
}

void ObjectLibrary::addCommon(QListWidget *list, const QString &picture, const QString &description,
                              const QString &resolution) {
    // A control whose picture is missing is not offered, like library items.
    if (QFileInfo(picture).isFile())
        list->addItem(newItem(picture, description, resolution, QString()));
}

// A missing or unreadable index leaves the list empty. The resolution text combines the entry's
// own resolution with the size QImageReader reads from the picture file.
void ObjectLibrary::fillLibrary(QListWidget *list, const QString &folder) {
    QFile index(folder + QStringLiteral("index.idx"));
    if (!index.open(QIODevice::ReadOnly))
        return;
    for (const projects::LibraryEntry &entry : projects::parseLibraryIndex(index.readAll())) {
        const QString picture = folder + entry.picture;
        if (!QFileInfo(picture).isFile())
            continue;
        list->addItem(
            newItem(picture, projects::libraryDescription(entry.picture),
                    projects::resolutionText(entry.resolution, QImageReader(picture).size()),
                    entry.target));
    }
}

void ObjectLibrary::addItem(QListWidget &list, int row, const QPoint &pagePoint) {
    const QListWidgetItem *item = list.item(row);
    // A row with no item does nothing.
    if (!item)
        return;
    const QString picture = item->data(Qt::UserRole).toString();
    const QString advance = m_paths.fromStored(QStringLiteral("data\\source\\advance\\"));
    QList<int> added;
    // Button library: one image button from the picture itself.
    if (&list == m_buttons) {
        added.append(m_adder.addImageButton(picture, pagePoint));
    } else if (&list == m_advanced) {
        // Advanced library: the template XML next to the picture with the same base name, so
        // folder/x.y.png uses folder/x.y.xml, since completeBaseName drops only the last suffix.
        added =
            m_adder.addTemplate(QFileInfo(picture).path() + QDir::separator() +
                                    QFileInfo(picture).completeBaseName() + QStringLiteral(".xml"),
                                pagePoint);
    } else if (QFileInfo(picture).fileName() == QLatin1String("newDraw.png")) {
        added = m_adder.addTemplate(advance + QStringLiteral("richRect.xml"), pagePoint);
    } else if (QFileInfo(picture).fileName() == QLatin1String("newTEXT.png")) {
        added = m_adder.addTemplate(advance + QStringLiteral("rText.xml"), pagePoint);
    } else if (QFileInfo(picture).fileName() == QLatin1String("newUserDefine.png")) {
        // This control and the next one only signal; adding the object is left to whoever receives
        // the signal.
        emit styledButtonWanted(pagePoint);
        return;
    } else {
        // Of the four common controls, the only one left here is newButton.png.
        emit picturesWanted(pagePoint);
        return;
    }
    // An id of -1 stands for no element and is dropped; when no id remains, objectsAdded is not
    // emitted.
    added.removeAll(-1);
    if (!added.isEmpty())
        emit objectsAdded(added);
}

bool ObjectLibrary::eventFilter(QObject *watched, QEvent *event) {
    QListWidget *list = nullptr;
    // Only events on the three viewports are handled. Each one is still passed on, so the lists
    // keep their own selection and double-click behaviour.
    for (QListWidget *candidate : {m_common, m_buttons, m_advanced}) {
        if (watched == candidate->viewport())
            list = candidate;
    }
    if (!list)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        m_pressedList = list;
        const QListWidgetItem *item = list->itemAt(mouse->position().toPoint());
        // A press on empty space gives row -1, which turns off the hint and the drop until the
        // next press.
        m_pressitemIdx = list->row(item);
        // The libraries drag their own picture; the common controls their icon.
        if (item) {
            // The hint shows the item's picture at its natural size.
            m_ImageTipsBox->setPixmap(QPixmap(item->data(Qt::UserRole).toString()));
            m_ImageTipsBox->adjustSize();
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // During a drag the list that took the press keeps the mouse, so x is measured in that
        // list's viewport even when the pointer is over the page. pointerAt carries that
        // list-relative point.
        if (m_pressitemIdx >= 0 && mouse->position().x() < -HintDistance) {
            m_ImageTipsBox->move(
                m_view.viewport()->mapFromGlobal(mouse->globalPosition().toPoint()));
            m_ImageTipsBox->show();
            m_ImageTipsBox->raise();
            emit pointerAt(mouse->position().toPoint());
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The hint is hidden on every release, whether or not it leads to a drop.
        m_ImageTipsBox->hide();
        // The release must reach the same list that took the press before anything is added.
        if (m_pressitemIdx >= 0 && m_pressedList == list && mouse->position().x() < -DropDistance) {
            const QPoint onView =
                m_view.viewport()->mapFromGlobal(mouse->globalPosition().toPoint());
            // The pointer goes from global coordinates to the view's viewport and then to the
            // scene, giving the page point.
            addItem(*list, m_pressitemIdx, m_view.mapToScene(onView).toPoint());
        }
        // The press is forgotten after every release, so a later move shows no hint.
        m_pressitemIdx = -1;
        m_pressedList = nullptr;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace studio
