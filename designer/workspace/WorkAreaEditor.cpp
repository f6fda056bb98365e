/*
 * Keeps the work area's selection and turns mouse, frame, key and pad gestures into moves of page
 * objects. The marked set is a list of Choice records, each holding an object, a key for its
 * element and whether the background rather than its button was picked. The current object sits in
 * one of three pointers, which selected() reads in order. Gestures move objects on the scene
 * first; commitMoves then writes their geometry into the elements and the objects are rebuilt.
 * followRebuilt finds the new objects by key, while opening, closing or rebuilding the surface
 * forgets the selection.
 */
#include "WorkAreaEditor.h"
#include "base/Messages.h"

#include "ObjectGeometry.h"
#include "PageEditor.h"
#include "PageEdits.h"
#include "SurfaceItems.h"
#include "page/PageDocument.h"

#include <QGraphicsScene>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace studio {

namespace {

// Where each pad button puts an object's centre, as shares of the page: the
// first click and the second.
struct PadPlace {
    qreal fx1, fy1, fx2, fy2;
};
// Arrow presses further apart than this start a new undo step.
constexpr qint64 NudgeRunMs = 500;

// The default clock. It uses a steady clock, so changes to the wall clock cannot split or join
// nudge runs.
qint64 steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// How near an edge or centre must come to another's to snap to it.
constexpr qreal SnapDistance = 5;

struct Snap {
    // The other object's coordinate to align with.
    qreal line;
    // Signed distance that moves the selection's own line onto that coordinate.
    qreal shift;
};

// The line nearest to one of the selection's own (its edges and centre),
// when one is within reach.
std::optional<Snap> nearestLine(const QList<qreal> &lines, std::initializer_list<qreal> own) {
    std::optional<Snap> best;
    for (qreal at : own) {
        for (qreal line : lines) {
            const qreal shift = line - at;
            if (qAbs(shift) <= SnapDistance && (!best || qAbs(shift) < qAbs(best->shift)))
                best = Snap{line, shift};
        }
    }
    return best;
}

// What a press picks of an element's object: a button rather than the
// background it sits in.
QGraphicsObject *pickable(QGraphicsObject *object) {
    // An element's object can be a background whose child button carries the same tag. That button
    // is returned in place of the background.
    for (QGraphicsItem *child : object->childItems()) {
        if (auto *button = dynamic_cast<TmyImage *>(child);
            button && button->isButton && itemTag(button) == itemTag(object))
            return button;
    }
    return object;
}

// Indexed by the PadButton value. On an 800 by 600 page, the first entry puts the centre at (200,
// 150) on one click and (100, 75) on the next.
constexpr PadPlace PadPlaces[] = {
    {1.0 / 4, 1.0 / 4, 1.0 / 8, 1.0 / 8}, {1.0 / 2, 1.0 / 4, 1.0 / 2, 1.0 / 8},
    {3.0 / 4, 1.0 / 4, 7.0 / 8, 1.0 / 8}, {1.0 / 4, 1.0 / 2, 1.0 / 8, 1.0 / 2},
    {1.0 / 2, 1.0 / 2, 1.0 / 2, 1.0 / 2}, {3.0 / 4, 1.0 / 2, 7.0 / 8, 1.0 / 2},
    {1.0 / 4, 3.0 / 4, 1.0 / 8, 7.0 / 8}, {1.0 / 2, 3.0 / 4, 1.0 / 2, 7.0 / 8},
    {3.0 / 4, 3.0 / 4, 7.0 / 8, 7.0 / 8},
};

} // namespace

WorkAreaEditor::WorkAreaEditor(PageEditor &editor, QObject *parent, Clock clock)
    : QObject(parent), m_editor(editor), m_frame(new SelectionFrame),
      m_clock(clock ? std::move(clock) : Clock(steadyMilliseconds)) {
    // The scene owns the frame once it has been added.
    m_editor.surface().scene().addItem(m_frame);
    connect(m_frame, &SelectionFrame::tracked, this, &WorkAreaEditor::trackFrame);
    connect(m_frame, &SelectionFrame::released, this, [this] {
        // The frame moved the marked objects along with the selected one. All of them are
        // committed as one Move, with the selected object listed once.
        QList<QGraphicsObject *> moved = marked();
        if (QGraphicsObject *object = selected(); object && !moved.contains(object))
            moved.append(object);
        commitMoves(ui(messages::steps::Move), moved);
        emit snapGuidesChanged({});
    });
    connect(m_frame, &SelectionFrame::left, this, &WorkAreaEditor::frameLeft);
    connect(&m_editor, &PageEditor::pageOpened, this, &WorkAreaEditor::forgetSelection);
    connect(&m_editor, &PageEditor::pageClosed, this, &WorkAreaEditor::forgetSelection);
    connect(&m_editor, &PageEditor::surfaceRebuilt, this, &WorkAreaEditor::forgetSelection);
    // Rebuilds that replace objects keep the selection, through followRebuilt. The three signals
    // above drop it.
    connect(&m_editor, &PageEditor::objectsRebuilt, this, &WorkAreaEditor::followRebuilt);
}

WorkAreaEditor::Choice WorkAreaEditor::choiceOf(QGraphicsObject *object) {
    const auto *image = dynamic_cast<const TmyImage *>(object);
    // background is set only for a non-button TmyImage. The key is looked up again through
    // xmlIdOfKey after rebuilds, because element ids can change.
    return Choice{object, itemKey(object), image && !image->isButton};
}

QGraphicsObject *WorkAreaEditor::objectChosen(const Choice &choice,
                                              const QHash<int, QGraphicsObject *> &shown) const {
    QGraphicsObject *object = shown.value(m_editor.document().xmlIdOfKey(choice.key));
    // shown maps ids to pickable objects, which are buttons rather than their backgrounds. A
    // choice that picked the background is turned back into that background.
    return object && choice.background ? backgroundOf(object) : object;
}

bool WorkAreaEditor::isMarked(const QGraphicsObject *object) const {
    return std::any_of(m_SelObjList.cbegin(), m_SelObjList.cend(),
                       [object](const Choice &choice) { return choice.object == object; });
}

void WorkAreaEditor::followRebuilt(const QList<int> &keys) {
    // Edits, undo and redo make objects anew from their elements; the
    // selection follows its elements.
    const QSet<int> rebuilt(keys.cbegin(), keys.cend());
    const QHash<int, QGraphicsObject *> shown = objectsByElement();
    for (Choice &choice : m_SelObjList) {
        // Only entries whose object is gone and whose element was rebuilt are reattached. Entries
        // left null stay in the list and marked() skips them.
        if (choice.object || !rebuilt.contains(choice.key))
            continue;
        choice.object = objectChosen(choice, shown);
        if (choice.object)
            mark(choice.object, true);
    }
    // If a current object survived, or the last choice's element was not rebuilt, the current
    // object stays as it is.
    if (selected() || !rebuilt.contains(m_last.key))
        return;
    if (QGraphicsObject *object = objectChosen(m_last, shown))
        makeCurrent(object);
    else
        forgetSelection();
}

QGraphicsObject *WorkAreaEditor::selected() const {
    // An image wins over its caption, which makeCurrent also stores in m_CurrentLabel.
    if (m_CurrentIMG)
        return m_CurrentIMG;
    if (m_CurrentLabel)
        return m_CurrentLabel;
    return m_LastSelObject;
}

QList<QGraphicsObject *> WorkAreaEditor::marked() const {
    QList<QGraphicsObject *> out;
    for (const Choice &choice : m_SelObjList) {
        if (choice.object)
            out.append(choice.object);
    }
    return out;
}

void WorkAreaEditor::mark(QGraphicsObject *object, bool on) {
    // Only these four types carry a mark flag. Any other object just gets repainted.
    if (auto *image = dynamic_cast<TmyImage *>(object))
        image->isMutiSelect = on;
    else if (auto *label = dynamic_cast<TmyLabel *>(object))
        label->isMutiSelect = on;
    else if (auto *rect = dynamic_cast<TrichRect *>(object))
        rect->isMutiSelect = on;
    else if (auto *toggle = dynamic_cast<TrichSwitch *>(object))
        toggle->isMutiSelect = on;
    object->update();
}

void WorkAreaEditor::unmarkAll() {
    for (QGraphicsObject *object : marked())
        mark(object, false);
    m_SelObjList.clear();
}

void WorkAreaEditor::select(QGraphicsObject *object, Qt::KeyboardModifiers modifiers,
                            Qt::MouseButton button) {
    if (!object)
        return;
    // A plain left press on an object that is already part of a multi-selection keeps the group,
    // so the whole group can be dragged.
    const bool inGroup = marked().size() > 1 && isMarked(object);
    // Shift or Ctrl only adds to the marks; pressing a marked object again does not unmark it.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) {
        if (!isMarked(object))
            m_SelObjList.append(choiceOf(object));
        mark(object, true);
    } else if (button == Qt::LeftButton && !inGroup) {
        unmarkAll();
        m_SelObjList.append(choiceOf(object));
        mark(object, true);
    }
    makeCurrent(object);
}

void WorkAreaEditor::makeCurrent(QGraphicsObject *object) {
    m_CurrentIMG = nullptr;
    m_CurrentLabel = nullptr;
    m_LastSelObject = nullptr;
    if (dynamic_cast<TmyImage *>(object)) {
        m_CurrentIMG = object;
        // A picture's caption is edited with it.
        for (QGraphicsItem *child : object->childItems()) {
            if (auto *caption = dynamic_cast<TmyLabel *>(child))
                m_CurrentLabel = caption;
        }
    } else if (dynamic_cast<TmyLabel *>(object)) {
        m_CurrentLabel = object;
    } else {
        m_LastSelObject = object;
    }
    // Edits make objects anew and select them again: that is no new choice.
    const Choice choice = choiceOf(object);
    // Both the key and the background flag must match. Reselecting the same element after a
    // rebuild therefore emits no anotherObjectSelected.
    const bool another = choice.key != m_last.key || choice.background != m_last.background;
    m_last = choice;
    // Proportional sizing applies only when an image is current.
    m_frame->setProportional(m_proportional && m_CurrentIMG);
    showFrame();
    emit selectionChanged(object);
    if (another)
        emit anotherObjectSelected();
}

void WorkAreaEditor::selectGroup(const QList<QGraphicsObject *> &objects) {
    for (QGraphicsObject *object : objects) {
        if (!isMarked(object))
            m_SelObjList.append(choiceOf(object));
        mark(object, true);
    }
    if (!marked().isEmpty())
        makeCurrent(marked().last());
    emit statusText(ui(messages::SelectedCount).arg(marked().size()));
}

void WorkAreaEditor::selectInRect(const QRectF &rect, bool adding) {
    if (!adding)
        unmarkAll();
    QList<QGraphicsObject *> touched;
    for (QGraphicsObject *object : pageObjects()) {
        // Any overlap counts, so a band that only touches an object's edge selects it.
        if (surfaceRect(object).intersects(rect))
            touched.append(object);
    }
    selectGroup(touched);
}

void WorkAreaEditor::selectAll() {
    unmarkAll();
    selectGroup(pageObjects());
}

QList<QGraphicsObject *> WorkAreaEditor::pageObjects() const {
    QList<QGraphicsObject *> out;
    QGraphicsItem *workArea = m_editor.surface().MainWorkArea();
    for (QGraphicsItem *item : workArea->childItems()) {
        // Children are mapped to their top object. Hidden objects are skipped, and buttons stand
        // in for their backgrounds.
        QGraphicsObject *top = objectOf(item, workArea);
        if (top && top->isVisible())
            out.append(pickable(top));
    }
    return out;
}

QHash<int, QGraphicsObject *> WorkAreaEditor::objectsByElement() const {
    QHash<int, QGraphicsObject *> out;
    for (QGraphicsItem *item : m_editor.surface().MainWorkArea()->childItems()) {
        if (QGraphicsObject *object = item->toGraphicsObject(); object && itemTag(object) > 0)
            out.insert(itemTag(object), pickable(object));
    }
    return out;
}

void WorkAreaEditor::clearSelection() {
    // Unlike forgetSelection alone, this first clears the objects' mark flags, then reports the
    // object count.
    unmarkAll();
    forgetSelection();
    emit statusText(ui(messages::StatusObjectCount).arg(m_editor.surface().objects().size()));
}

void WorkAreaEditor::forgetSelection() {
    m_CurrentIMG = nullptr;
    m_CurrentLabel = nullptr;
    m_LastSelObject = nullptr;
    // The list is dropped without clearing the objects' mark flags.
    m_SelObjList.clear();
    m_last = Choice{};
    m_frame->hide();
    emit selectionChanged(nullptr);
    emit geometryShown(QRectF());
}

void WorkAreaEditor::reselect(int xmlId) {
    if (QGraphicsObject *object = objectOfElement(xmlId))
        select(object);
    else
        forgetSelection();
}

QGraphicsObject *WorkAreaEditor::objectOfElement(int xmlId) const {
    QGraphicsObject *object = objectWithTag(xmlId);
    return object ? pickable(object) : nullptr;
}

void WorkAreaEditor::showFrame() {
    QGraphicsObject *object = selected();
    if (!object) {
        m_frame->hide();
        return;
    }
    m_frame->place(surfaceRect(object));
    m_frame->show();
    // Reports the position in parent coordinates and the object's own size, not the scene
    // rectangle used for the frame.
    emit geometryShown(QRectF(object->pos(), objectSize(object)));
}

QRectF WorkAreaEditor::snapped(const QRectF &rect, QList<QLineF> *guides) const {
    const QSizeF page = m_editor.surface().pageSize();
    // The page's centre lines are always candidates, alongside the left, centre and right edges
    // (and top, centre, bottom) of every other visible object.
    QList<qreal> xs{page.width() / 2};
    QList<qreal> ys{page.height() / 2};
    const QList<QGraphicsObject *> moving = marked();
    for (QGraphicsItem *item : m_editor.surface().MainWorkArea()->childItems()) {
        QGraphicsObject *other = objectOf(item, m_editor.surface().MainWorkArea());
        // The selection and everything marked move together, so they are not used as targets.
        if (!other || other == selected() || moving.contains(other) || !other->isVisible())
            continue;
        const QRectF bounds = surfaceRect(other);
        xs << bounds.left() << bounds.center().x() << bounds.right();
        ys << bounds.top() << bounds.center().y() << bounds.bottom();
    }
    QRectF out = rect;
    // x and y snap on their own, and shifts are rounded to whole pixels. With a rect left of 98
    // and another object's left at 100, the rect moves 2 to the right and a vertical guide is
    // drawn at x = 100. guides must not be null.
    if (const auto snap = nearestLine(xs, {rect.left(), rect.center().x(), rect.right()})) {
        out.translate(qRound(snap->shift), 0);
        guides->append(QLineF(snap->line, 0, snap->line, page.height()));
    }
    if (const auto snap = nearestLine(ys, {rect.top(), rect.center().y(), rect.bottom()})) {
        out.translate(0, qRound(snap->shift));
        guides->append(QLineF(0, snap->line, page.width(), snap->line));
    }
    return out;
}

void WorkAreaEditor::trackFrame(const QRectF &tracked) {
    QGraphicsObject *object = selected();
    if (!object)
        return;
    // The other marked objects go along when the frame is moved, not sized.
    const QRectF before = surfaceRect(object);
    QRectF rect = tracked;
    // Only a move snaps; resizing keeps the size the user drags.
    if (m_snapping && rect.size() == before.size()) {
        QList<QLineF> guides;
        rect = snapped(rect, &guides);
        m_frame->place(rect);
        emit snapGuidesChanged(guides);
    }
    if (rect.size() == before.size()) {
        const QPointF delta = rect.topLeft() - before.topLeft();
        for (QGraphicsObject *other : marked()) {
            if (other == object)
                continue;
            // A marked button moves its background, so the two stay together.
            TmyImage *background = backgroundOf(other);
            (background ? static_cast<QGraphicsObject *>(background) : other)
                ->moveBy(delta.x(), delta.y());
        }
    }
    if (TmyImage *background = backgroundOf(object)) {
        // A button dragged off its background takes the background along.
        const QSizeF own = objectSize(object);
        const qreal dx = rect.x() - background->pos().x();
        const qreal dy = rect.y() - background->pos().y();
        QPointF bgPos = background->pos();
        QPointF pos = object->pos();
        // dx is the frame's x inside the background. For a 40-wide button in a background at x =
        // 100 that is 200 wide, a frame at x = 90 sets the button's x to -10. A frame at x = 50
        // gives dx = -50, which is at most -40, so the background moves to 50 and the button keeps
        // its place.
        if (dx <= -own.width() || dx >= background->size().width())
            bgPos.setX(rect.x());
        else
            pos.setX(dx);
        if (dy <= -own.height() || dy >= background->size().height())
            bgPos.setY(rect.y());
        else
            pos.setY(dy);
        background->setPos(bgPos);
        object->setPos(pos);
    } else {
        // The frame works in scene coordinates, so the position is mapped into the parent's
        // coordinates when there is a parent.
        object->setPos(object->parentItem() ? object->parentItem()->mapFromScene(rect.topLeft())
                                            : rect.topLeft());
    }
    setObjectSize(object, rect.size());
    m_editor.setItemChanged(true);
    emit geometryShown(QRectF(object->pos(), objectSize(object)));
}

void WorkAreaEditor::commitMoves(const QString &description,
                                 const QList<QGraphicsObject *> &objects, int series) {
    // The gesture placed the objects; their elements take the places, and
    // the objects are made anew from them, so they show what the page holds.
    QList<int> xmlIds;
    // Each element id is listed once, and objects without a positive tag add no id.
    for (QGraphicsObject *object : objects) {
        if (itemTag(object) > 0 && !xmlIds.contains(itemTag(object)))
            xmlIds.append(itemTag(object));
    }
    m_editor.edits().changeElements(
        description, xmlIds,
        [&](page::PageDocument &doc) {
            for (QGraphicsObject *object : objects)
                writeGeometry(doc, object);
        },
        PageEdits::Objects::Rebuild, series);
    // Redraws the frame around whatever selected() returns after the commit.
    showFrame();
}

QGraphicsObject *WorkAreaEditor::mover() const {
    QGraphicsObject *object = selected();
    if (!object)
        return nullptr;
    // A button inside a background moves the whole background in single-object actions.
    if (TmyImage *background = backgroundOf(object))
        return background;
    return object;
}

QList<QGraphicsObject *> WorkAreaEditor::moving() const {
    QList<QGraphicsObject *> objects = marked();
    // With fewer than two marked, only the current object moves, even a button on its own.
    if (objects.size() < 2) {
        if (QGraphicsObject *object = selected())
            return {object};
        return {};
    }
    // A button moves with its background when both are marked.
    objects.removeIf([&objects](QGraphicsObject *object) {
        const TmyImage *background = backgroundOf(object);
        return background && objects.contains(background);
    });
    return objects;
}

void WorkAreaEditor::nudge(int dx, int dy) {
    const QList<QGraphicsObject *> objects = moving();
    if (objects.isEmpty())
        return;
    const qint64 now = m_clock();
    // Presses within 500 ms of each other join one undo step. At 0, 300 and 700 ms they form one
    // step; a press at 1300 ms is 600 ms later and starts a new one.
    if (!m_lastNudgeAt || now - *m_lastNudgeAt > NudgeRunMs)
        m_editor.edits().closeSeries();
    m_lastNudgeAt = now;
    for (QGraphicsObject *object : objects) {
        // In a group a button takes its background along, as a drag does.
        TmyImage *background = objects.size() > 1 ? backgroundOf(object) : nullptr;
        (background ? static_cast<QGraphicsObject *>(background) : object)->moveBy(dx, dy);
    }
    commitMoves(ui(messages::steps::Move), objects, Nudging);
}

void WorkAreaEditor::moveBy(int dx, int dy) {
    QGraphicsObject *object = mover();
    if (!object)
        return;
    object->moveBy(dx, dy);
    // Uses the default series, so each call is its own undo step.
    commitMoves(ui(messages::steps::Move), {object});
}

void WorkAreaEditor::placeSelected(const QRect &rect) {
    QGraphicsObject *object = selected();
    if (!object)
        return;
    // rect is taken in the object's parent coordinates, not scene coordinates.
    object->setPos(rect.topLeft());
    setObjectSize(object, rect.size());
    commitMoves(ui(messages::steps::Place), {object});
}

void WorkAreaEditor::placeCentreAt(qreal fx, qreal fy) {
    QGraphicsObject *object = mover();
    if (!object)
        return;
    const QSizeF page = m_editor.surface().pageSize();
    const QSizeF size = objectSize(object);
    // The centre is placed at the page share and truncated. A page 800 wide with fx = 1/4 and an
    // object 50 wide gives 200 - 25 = 175.
    object->setPos(std::trunc(page.width() * fx - size.width() / 2),
                   std::trunc(page.height() * fy - size.height() / 2));
    commitMoves(ui(messages::steps::Layout), {object});
}

void WorkAreaEditor::padClick(PadButton button) {
    const auto index = size_t(button);
    const PadPlace &place = PadPlaces[index];
    const bool second = m_padToggle[index];
    // Every button except Centre alternates between its two places on successive clicks.
    if (button != PadButton::Centre)
        m_padToggle[index] = !second;
    placeCentreAt(second ? place.fx2 : place.fx1, second ? place.fy2 : place.fy1);
}

void WorkAreaEditor::padDoubleClick(PadButton button) {
    // Only these three buttons react to a double click, each moving the selection 10 pixels; any
    // other button does nothing.
    switch (button) {
    case PadButton::MiddleLeft:
        moveBy(-10, 0);
        break;
    case PadButton::TopRight:
        moveBy(10, 0);
        break;
    case PadButton::BottomCentre:
        moveBy(0, 10);
        break;
    default:
        break;
    }
}

void WorkAreaEditor::alignTops() {
    const QList<QGraphicsObject *> objects = marked();
    if (objects.size() < 2)
        return;
    // The first marked object is the anchor. Every marked object must have a parent item, because
    // mapFromScene is called on it.
    const qreal top = surfaceRect(objects.first()).top();
    for (QGraphicsObject *object : objects) {
        const QPointF at =
            object->parentItem()->mapFromScene(QPointF(surfaceRect(object).left(), top));
        object->setPos(object->pos().x(), at.y());
    }
    commitMoves(ui(messages::steps::AlignTops), objects);
}

void WorkAreaEditor::alignLefts() {
    const QList<QGraphicsObject *> objects = marked();
    if (objects.size() < 2)
        return;
    // Aligns to the first marked object's left edge, with the same parent-item requirement as
    // alignTops.
    const qreal left = surfaceRect(objects.first()).left();
    for (QGraphicsObject *object : objects) {
        const QPointF at =
            object->parentItem()->mapFromScene(QPointF(left, surfaceRect(object).top()));
        object->setPos(at.x(), object->pos().y());
    }
    commitMoves(ui(messages::steps::AlignLefts), objects);
}

void WorkAreaEditor::centreHorizontally() {
    QGraphicsObject *object = mover();
    if (!object)
        return;
    const qreal width = m_editor.surface().pageSize().width();
    // qRound rounds the halves: a page 800 wide and an object 51 wide gives 749 / 2 = 374.5, so
    // the object goes to x = 375.
    object->setPos(qRound((width - objectSize(object).width()) / 2), object->pos().y());
    commitMoves(ui(messages::steps::Centre), {object});
}

void WorkAreaEditor::centreVertically() {
    QGraphicsObject *object = mover();
    if (!object)
        return;
    const qreal height = m_editor.surface().pageSize().height();
    object->setPos(object->pos().x(), qRound((height - objectSize(object).height()) / 2));
    commitMoves(ui(messages::steps::Centre), {object});
}

void WorkAreaEditor::restoreSize() {
    // Only the current image can be restored, and only when it has a picture; the picture's pixel
    // size becomes the object's size.
    auto *image = dynamic_cast<TmyImage *>(m_CurrentIMG.data());
    if (!image || image->picture().isNull())
        return;
    image->setSize(image->picture().size());
    commitMoves(ui(messages::steps::OriginalSize), {image});
}

void WorkAreaEditor::changeZOrder(ZOrder order) {
    QGraphicsObject *object = selected();
    if (!object || !m_editor.isOpen())
        return;
    const page::PageDocument &doc = m_editor.document();
    const int from = itemTag(object);
    // Element order is the stacking order: 1 is the bottom and the last index is the top.
    const int last = doc.childCount() - 1;
    if (from < 1)
        return;
    // A step up or down passes the next object shown, not an element that
    // waits to be removed at the next save.
    const auto nextShown = [&](int step) {
        int at = from + step;
        // The endpoints 1 and last are never skipped. With from = 3, last = 7 and elements 4 and 5
        // marked deleted, a step up lands on 6.
        while (at > 1 && at < last && doc.isMarkedDeleted(at))
            at += step;
        return std::clamp(at, 1, last);
    };
    int position = last;
    switch (order) {
    case ZOrder::Top:
        position = last;
        break;
    case ZOrder::Up:
        position = nextShown(1);
        break;
    case ZOrder::Down:
        position = nextShown(-1);
        break;
    case ZOrder::Bottom:
        position = 1;
        break;
    }
    // The move goes through changeDocument rather than changeElements, because it reorders the
    // page instead of editing one element.
    m_editor.edits().changeDocument(ui(messages::steps::Stacking), [&](page::PageDocument &page) {
        page.moveElement(from, position);
    });
}

QGraphicsObject *WorkAreaEditor::objectWithTag(int xmlId) const {
    QGraphicsObject *found = nullptr;
    for (QGraphicsItem *item : m_editor.surface().MainWorkArea()->childItems()) {
        // If several children carry the tag, the last one wins.
        if (itemTag(item) == xmlId && item->toGraphicsObject())
            found = item->toGraphicsObject();
    }
    return found;
}

QString WorkAreaEditor::selectNeighbour(int step) {
    if (!m_editor.isOpen())
        return QString();
    const QGraphicsObject *object = selected();
    const int count = m_editor.document().childCount();
    // With nothing selected, the count starts from 0, so a step of 1 selects the bottom element.
    int target = (object ? itemTag(object) : 0) + step;
    QString status = ui(messages::StatusLayer).arg(target).arg(count - 1);
    // Below 1, the target is clamped to 1 with a fixed message. Above the top, nothing is selected
    // and that message is returned.
    if (target < 1) {
        status = ui("已经是最底一层对象!");
        target = 1;
    } else if (target > count - 1) {
        status = ui("已经是最顶一层对象!");
        emit statusText(status);
        return status;
    }
    if (QGraphicsObject *neighbour = objectWithTag(target)) {
        // A right-button select changes only the current object. The marked list is also restored
        // afterwards, so the marks stay exactly as they were.
        const auto list = m_SelObjList;
        select(neighbour, Qt::NoModifier, Qt::RightButton);
        m_SelObjList = list;
    }
    emit statusText(status);
    return status;
}

void WorkAreaEditor::deleteSelection() {
    QList<QGraphicsItem *> doomed;
    const QList<QGraphicsObject *> objects = marked();
    // Deletes all marked objects when there are several, otherwise only the current object.
    if (objects.size() > 1) {
        for (QGraphicsObject *object : objects)
            doomed.append(object);
    } else if (QGraphicsObject *object = selected()) {
        doomed.append(object);
    }
    if (doomed.isEmpty())
        return;
    // The selection is dropped first, so it holds none of the objects handed to deleteObjects.
    forgetSelection();
    m_editor.deleteObjects(doomed);
}

} // namespace studio
