/*
 * Plays a page as the panel would while the designer is in demonstration mode. The view's press,
 * move and release signals reach press, move and release. These share the pressed object in
 * m_pressed and a knob's last angle in m_startAngle, so a move or release only acts on what the
 * last press took. answerOf reads button type, opacities and group from the element in the
 * document on every call. On release the look settles first, then runAction hands the element's
 * task to act, which either asks for a page or sends the task when a host is set.
 */
#include "DemoMode.h"
#include "base/Messages.h"

#include "DesignView.h"

#include "ObjectGeometry.h"
#include "PageEditor.h"
#include "SurfaceItems.h"
#include "page/ElementReader.h"
#include "page/ImageElements.h"
#include "page/PageNames.h"
#include "page/RichElements.h"
#include "protocol/ActionKind.h"

#include <QtMath>

namespace attr = page::names::attr;

namespace studio {

namespace {

// Button types as read from an element's type value; an object whose type is 0 or none of these
// does not change its look on a press.
enum ButtonType { Push = 1, TwoState = 2, Knob = 3, Slider = 4 };
// A knob turns between these angles.
constexpr qreal KnobTurn = 300;

// The angle of a point around a centre, in degrees; straight up or down on
// the vertical centre line.
qreal angleAround(const QPointF &centre, const QPointF &at) {
    // Scene y grows downward, so angles grow clockwise: a point right of the centre gives 0, one
    // below it 90, one to the left 180 or -180.
    const QPointF d = at - centre;
    if (d.x() == 0)
        return d.y() < 0 ? -90 : 90;
    return qRadiansToDegrees(std::atan2(d.y(), d.x()));
}

} // namespace

DemoMode::DemoMode(PageEditor &editor, TaskSend send, QObject *parent)
    : QObject(parent), m_editor(editor), m_send(std::move(send)) {}

void DemoMode::attachTo(DesignView &view) {
    connect(&view, &DesignView::demoPressed, this, &DemoMode::press);
    connect(&view, &DesignView::demoMoved, this, &DemoMode::move);
    connect(&view, &DesignView::demoReleased, this, &DemoMode::release);
}

void DemoMode::setTarget(const QString &host, quint16 port) {
    m_host = host;
    m_port = port;
}

QString DemoMode::taskText(const QString &task) {
    const qsizetype question = task.indexOf(u'?');
    // Only a '?' at index 2 or later keeps the task as it is: "ab?x" stays, while "a?x" becomes
    // "a?x?=" and "abc" becomes "abc?=".
    return question < 0 || question <= 1 ? task + QStringLiteral("?=") : task;
}

DemoMode::Answer DemoMode::answerOf(const QGraphicsObject *object) const {
    const page::ElementReader element(m_editor.document(), itemTag(object));
    if (const auto *image = dynamic_cast<const TmyImage *>(object)) {
        // The picture an image button sits on only passes the press on.
        if (!image->isButton)
            return Answer{};
        // An image button takes its type, both opacities and its group from its element; a rich
        // rectangle has no group; a switch keeps full opacity both up and down.
        const page::ImageButtonElement values = page::ImageButtonElement::read(element);
        return Answer{values.type, qreal(values.alpha), qreal(values.alpha2), values.groupTag};
    }
    if (dynamic_cast<const TrichRect *>(object)) {
        const page::RichRectElement values = page::RichRectElement::read(element);
        return Answer{values.type, qreal(values.alpha), qreal(values.alpha2), QString()};
    }
    if (dynamic_cast<const TrichSwitch *>(object))
        return Answer{page::RichSwitchElement::read(element).type, 100, 100, QString()};
    return Answer{};
}

void DemoMode::press(QGraphicsObject *object, const QPointF &at) {
    m_pressed = object;
    const Answer answer = answerOf(object);
    if (auto *image = dynamic_cast<TmyImage *>(object)) {
        // Push buttons and knobs dim to their down opacity while held; a two-state button changes
        // only on release.
        if (answer.type == Push || answer.type == Knob)
            image->setOpacity(answer.down / 100);
        // The starting angle is measured around the knob's centre in scene coordinates, the same
        // frame move uses.
        if (answer.type == Knob)
            m_startAngle = angleAround(image->mapToScene(image->boundingRect().center()), at);
    } else if (auto *rect = dynamic_cast<TrichRect *>(object); rect && answer.type > 0) {
        draw::RichRectLook look = rect->look();
        // A rectangle with a glow lights the glow instead of dimming.
        if (look.glowWidth > 0)
            look.glowOn = true;
        else
            rect->setOpacity(answer.down / 100);
        rect->setLook(look);
    } else if (auto *toggle = dynamic_cast<TrichSwitch *>(object); toggle && answer.type > 0) {
        // A switch flips on the press itself, and its knob is redrawn for the new state.
        toggle->switch_is_on = !toggle->switch_is_on;
        draw::RichSwitchLook look = toggle->look();
        look.knob = draw::switchKnob(look.size, toggle->switch_is_on);
        toggle->setLook(look);
    }
}

void DemoMode::move(const QPointF &to) {
    auto *image = dynamic_cast<TmyImage *>(m_pressed.data());
    if (!image)
        return;
    const int type = answerOf(image).type;
    if (type == Knob) {
        const qreal angle = angleAround(image->mapToScene(image->boundingRect().center()), to);
        const qreal turned = image->rotation() + angle - m_startAngle;
        // The knob turns by the change in angle since the last event. With 300 degrees as a full
        // turn, a rotation of 150 reports 50 percent. A turn outside 0 to 301 is not applied,
        // including the 360 jump where the angle crosses the left of the centre; the start angle
        // still follows the pointer.
        if (turned > 0 && turned < KnobTurn + 1) {
            image->setRotation(turned);
            reportPercent(qRound(turned / KnobTurn * 100));
        }
        m_startAngle = angle;
    } else if (type == Slider) {
        TmyImage *track = backgroundOf(image);
        if (!track)
            return;
        const QPointF inTrack = track->mapFromScene(to);
        const QSizeF room = track->size() - image->size();
        // A track taller than it is wide moves its thumb vertically. The thumb's centre follows
        // the pointer, kept within the room the track leaves beside the thumb.
        const bool vertical = track->size().height() > track->size().width();
        if (vertical) {
            const qreal y = qBound(0.0, inTrack.y() - image->size().height() / 2, room.height());
            image->setPos(image->pos().x(), y);
            // Top is full: with 200 of room, a thumb at y 50 reports 75 percent. A track no larger
            // than its thumb reports 0.
            reportPercent(room.height() > 0 ? qMin(100, qRound((1 - y / room.height()) * 100)) : 0);
        } else {
            const qreal x = qBound(0.0, inTrack.x() - image->size().width() / 2, room.width());
            image->setPos(x, image->pos().y());
            // Left is empty: with 200 of room, x 50 reports 25 percent.
            reportPercent(room.width() > 0 ? qMin(100, qRound(x / room.width() * 100)) : 0);
        }
    }
}

void DemoMode::reportPercent(int percent) {
    emit statusText(ui(messages::StatusSliderPercent).arg(percent));
    // Every knob and slider reports through this same task text, with the percent appended.
    send(QStringLiteral("_index.ui_Slider5.tsk?vol=") + QString::number(percent));
}

void DemoMode::release() {
    // m_pressed is a QPointer, so an object deleted since the press reads as null here and the
    // release does nothing.
    QGraphicsObject *object = m_pressed;
    m_pressed = nullptr;
    if (!object)
        return;
    const Answer answer = answerOf(object);
    if (auto *image = dynamic_cast<TmyImage *>(object)) {
        if (answer.type == Push || answer.type == Knob) {
            image->setOpacity(answer.up / 100);
        } else if (answer.type == TwoState) {
            // For a grouped button, every button of the group, this one included, goes up first
            // and then this one goes down, so it ends as the only one of its group held down.
            if (!answer.group.isEmpty()) {
                // One of a group is down at a time.
                for (QGraphicsItem *item : m_editor.surface().objects()) {
                    auto *other = dynamic_cast<TmyImage *>(item);
                    if (!other || !other->isButton)
                        continue;
                    if (const Answer theirs = answerOf(other); theirs.group == answer.group)
                        other->setOpacity(theirs.up / 100);
                }
                image->setOpacity(answer.down / 100);
            } else {
                // An ungrouped two-state button toggles, judged by whether its opacity now equals
                // its down opacity.
                const bool down = qFuzzyCompare(image->opacity(), answer.down / 100);
                image->setOpacity((down ? answer.up : answer.down) / 100);
            }
        }
    } else if (auto *rect = dynamic_cast<TrichRect *>(object); rect && answer.type > 0) {
        draw::RichRectLook look = rect->look();
        look.glowOn = false;
        rect->setLook(look);
        rect->setOpacity(answer.up / 100);
    }
    // The action runs after the look has settled, so runAction reads a two-state button's new
    // state from its opacity.
    runAction(object);
}

void DemoMode::runAction(QGraphicsObject *object) {
    const int xmlId = itemTag(object);
    const page::ElementReader element(m_editor.document(), xmlId);
    QString task = element.text(attr::Task);
    // A multi-task element acts on its Task only when that is longer than one character, then
    // always on its NextUI. Both are sent in the taskText form, and onDown is ignored.
    if (element.flagExactTrue(attr::isMutiTask)) {
        if (task.size() > 1)
            act(task, taskText(task));
        const QString next = element.text(attr::NextUI);
        act(next, taskText(next));
        return;
    }
    const auto *image = dynamic_cast<const TmyImage *>(object);
    const auto *toggle = dynamic_cast<const TrichSwitch *>(object);
    // A two-state button that is down, and a switch turned on, send their "on" task.
    const Answer answer = answerOf(object);
    if ((image && answer.type == TwoState && qFuzzyCompare(image->opacity(), answer.down / 100)) ||
        (toggle && toggle->switch_is_on)) {
        const QString onDown = element.text(attr::onDown);
        if (!onDown.isEmpty())
            task = onDown;
    }
    // Images send the task as written; other objects send it in the taskText form.
    act(task, image ? task : taskText(task));
}

void DemoMode::act(const QString &action, const QString &sentAs) {
    // Code and the player's own panels run on the panel only.
    switch (protocol::actionKindOf(action)) {
    // A page switch is announced with the action itself, not the sent form; any other kind that is
    // not a task is left alone here.
    case protocol::ActionKind::PageSwitch:
        emit pageWanted(action);
        break;
    case protocol::ActionKind::Task:
        send(sentAs);
        break;
    default:
        break;
    }
}

void DemoMode::send(const QString &task) {
    // Without a host nothing is sent; setTarget supplies the host.
    if (!m_host.isEmpty())
        m_send(m_host, m_port, task);
}

} // namespace studio
