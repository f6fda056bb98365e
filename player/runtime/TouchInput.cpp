/*
 * Connects the pointer and widget signals of page objects to handlers that turn presses, drags and
 * releases into actions run through the dispatcher. A picture press records the picture in
 * m_state.currentIMG. Move, release and leave all work on that recorded picture, and release or
 * leave clears it, so a release with no press before it does nothing. Drawn rectangles, switches
 * and embedded widgets go through their own handlers, keyed on the sender. Two-state presses also
 * store their on/off state in the key-value store under a key made from the page tag and the
 * object's tag.
 */
#include "TouchInput.h"

#include "ActionDispatcher.h"
#include "PageLoader.h"
#include "PageObject.h"
#include "SystemChange.h"
#include "TextObject.h"
#include "TmyImage.h"
#include "TrichRect.h"
#include "TrichSwitch.h"
#include "page/PageNames.h"
#include "project/ProjectPaths.h"
#include "store/KeyValueStore.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace {

// Prepended to every style snippet before it is dispatched.
const QString StylePrefix = QStringLiteral("_ENG=2; require(\"style\");");
// Placeholder in a task, replaced by the sender's object name before dispatching.
const QString SenderName = QStringLiteral("@SenderName");

// Shortest round-trip text, so 12.5 gives "12.5" and 3.0 gives "3"; used for the press position in
// background code.
QString shortest(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

TouchInput::TouchInput(PageLoader &pages, ActionDispatcher &dispatcher, KeyValueStore &store,
                       SystemChange &systemChange, QObject *parent)
    : QObject(parent), m_pages(pages), m_dispatcher(dispatcher), m_store(store),
      m_systemChange(systemChange) {}

// The reader supplies the value sent with a widget's task; without one, an empty value is sent.
void TouchInput::setValueReader(std::function<QString(QGraphicsObject *)> GetObjectValue) {
    m_valueOf = std::move(GetObjectValue);
}

QString TouchInput::nameOf(const QGraphicsObject *object) const {
    return m_pages.GetValueFromXML(objectTag(object), page::names::attr::Name);
}

// Page tag and object tag are joined as decimal text with no separator, so page 1 and object 23
// give "123".
QString TouchInput::twoStateKey(const QGraphicsObject *object) const {
    return QString::number(m_pages.settings().tag) + QString::number(objectTag(object));
}

// Objects of other types, and widgets of other classes, get no connections. Each call adds a new
// set of connections, so each object should be attached once.
void TouchInput::attach(QGraphicsObject *object) {
    if (auto *image = qobject_cast<TmyImage *>(object)) {
        connect(image, &PointerItem::pointerDown, this,
                [this, image](QPointF pos) { onImageMouseDown(image, pos); });
        connect(image, &PointerItem::pointerMove, this, &TouchInput::onImageMousemove);
        connect(image, &PointerItem::pointerUp, this, &TouchInput::onImageMouseUP);
        connect(image, &PointerItem::pointerLeave, this, &TouchInput::onImageMouseLeave);
    } else if (auto *label = qobject_cast<TextObject *>(object)) {
        connect(label, &PointerItem::pointerDown, this,
                [this, label](QPointF pos) { onLabelMouseDown(label, pos); });
        connect(label, &PointerItem::pointerUp, this, &TouchInput::onImageMouseUP);
        connect(label, &PointerItem::pointerLeave, this, &TouchInput::onImageMouseLeave);
    } else if (qobject_cast<TrichRect *>(object) || qobject_cast<TrichSwitch *>(object)) {
        auto *item = static_cast<PointerItem *>(object);
        // A drawn control keeps the press wherever the finger goes, until release.
        item->setReportsLeave(false);
        connect(item, &PointerItem::pointerDown, this,
                [this, object] { OnStandarObjectMouseDown(object); });
        connect(item, &PointerItem::pointerUp, this,
                [this, object] { OnStandarObjectMouseUp(object); });
    } else if (auto *proxy = qobject_cast<QGraphicsProxyWidget *>(object)) {
        QWidget *widget = proxy->widget();
        auto click = [this, object] { onStarndObjClick(object); };
        if (auto *list = qobject_cast<QListWidget *>(widget))
            connect(list, &QListWidget::itemClicked, this, click);
        else if (auto *button = qobject_cast<QPushButton *>(widget))
            connect(button, button->isCheckable() ? &QPushButton::toggled : &QPushButton::clicked,
                    this, click);
        else if (auto *box = qobject_cast<QCheckBox *>(widget))
            connect(box, &QCheckBox::toggled, this, click);
        else if (auto *slider = qobject_cast<QSlider *>(widget))
            connect(slider, &QSlider::valueChanged, this, click);
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            connect(edit, &QLineEdit::editingFinished, this, click);
        else if (auto *spin = qobject_cast<QSpinBox *>(widget))
            connect(spin, &QSpinBox::valueChanged, this, click);
        else if (auto *date = qobject_cast<QDateEdit *>(widget))
            connect(date, &QDateEdit::dateChanged, this, click);
    }
}

// Runs only for multi-task pictures. The down task runs when it is longer than two characters, but
// not for two-state buttons unless forEveryKind is set, because their down task runs on release
// when switched on. The style snippet then runs with the picture's name as parameter.
void TouchInput::runPressActions(TmyImage *img, bool forEveryKind) {
    if (!img->isMutiTask)
        return;
    if (img->onDownTask.length() > 2 && (forEveryKind || img->kind() != page::ButtonKind::TwoState))
        m_dispatcher.DoButtonAction(img->onDownTask, QString());
    if (img->FlashSytle.length() > 2)
        m_dispatcher.DoButtonAction(StylePrefix + img->FlashSytle, img->objectName());
}

// currentIMG is recorded even for pictures that are not buttons, because the release of a slider
// track needs it.
void TouchInput::onImageMouseDown(TmyImage *img, QPointF pos) {
    m_state.currentIMG = img;
    if (!img->isButton)
        return;
    m_buttons.DemoButtonDown(img, pos.x(), pos.y());
    runPressActions(img, false);
}

void TouchInput::onLabelMouseDown(TextObject *label, QPointF pos) {
    // A label press counts as a press on its parent picture; a label without a picture parent is
    // ignored. Label presses pass forEveryKind, so a two-state button's down task runs here too.
    auto *img = qobject_cast<TmyImage *>(label->parentObject());
    if (!img)
        return;
    m_state.currentIMG = img;
    if (!img->isButton)
        return;
    m_buttons.DemoButtonDown(img, pos.x(), pos.y());
    runPressActions(img, true);
}

void TouchInput::onImageMousemove(QPointF pos) {
    TmyImage *img = m_state.currentIMG;
    if (!img)
        return;
    // The move task runs only for dragged kinds, only when the value from DemoButtonMove differs
    // from the last one, and it is sent with a leading carriage return. A knob moved from 40 to 45
    // dispatches once; a further move that stays at 45 does not.
    const int value = m_buttons.DemoButtonMove(img, pos.x(), pos.y());
    const bool movesValue = page::isDragged(img->kind());
    if (movesValue && value != m_state.RotaLastPercent && !img->onMoveTask.isEmpty()) {
        m_dispatcher.DoButtonAction(QLatin1Char('\r') + img->onMoveTask,
                                    GetMovePara(img, value, nameOf(img)));
    }
    // Kinds that are not dragged reset the remembered value to 0.
    m_state.RotaLastPercent = movesValue ? value : 0;
}

void TouchInput::onImageMouseUP(QPointF pos) {
    TmyImage *img = m_state.currentIMG;
    if (!img)
        return;
    int kind = 0;
    if (img->isButton) {
        // For a two-state button the new state is read from the button parameter, where "1&bt="
        // means on. The stored value and the local parameter become "1" or "0", and an on state
        // runs the down task instead of Task.
        QString task = QString(img->Task).replace(SenderName, img->objectName());
        QString localPara = task;
        m_buttons.DemoButtonUP(img, pos.x(), pos.y());
        const QString para = GetButtonPara(img, nameOf(img));
        if (img->kind() == page::ButtonKind::TwoState) {
            const bool on = para.contains(QLatin1String("1&bt="));
            m_store.setValue(twoStateKey(img), on ? QStringLiteral("1") : QStringLiteral("0"));
            localPara = on ? QStringLiteral("1") : QStringLiteral("0");
            if (on)
                task = QString(img->onDownTask).replace(SenderName, img->objectName());
        }
        // Read everything before acting: a page switch reuses this object.
        const bool multi = img->isMutiTask;
        const QString locTask = img->LocTask;
        const QString nextUI = img->NextUI;
        const QString ownTask = img->Task;
        kind = img->ButtonType;
        m_state.currentIMG = nullptr;
        // LocTask needs more than eight characters. Task runs for every single-task button, even
        // when empty, and for multi-task buttons only when longer than one character. NextUI runs
        // only for multi-task buttons.
        if (locTask.length() > 8)
            m_dispatcher.DoButtonAction(locTask, localPara);
        if (!multi || ownTask.length() > 1)
            m_dispatcher.DoButtonAction(task, para);
        if (multi && nextUI.length() > 1)
            m_dispatcher.DoButtonAction(nextUI, QString());
    } else {
        // A picture that is not a button, with a slider as its first child, is a slider track.
        // Releasing on it moves the thumb to the release point and runs the thumb's task.
        const QList<QGraphicsItem *> children = img->childItems();
        auto *thumb = children.isEmpty()
                          ? nullptr
                          : qobject_cast<TmyImage *>(children.first()->toGraphicsObject());
        if (thumb && thumb->kind() == page::ButtonKind::Slider) {
            SetSliderPercent(thumb, -1, pos.x(), pos.y(), QString());
            m_dispatcher.DoButtonAction(thumb->Task, GetButtonPara(thumb, nameOf(thumb)));
        }
    }
    // The click sound plays only when the page builder has button sounds on and a released button
    // had a positive type; kind stays 0 for anything else.
    if (m_pages.builder().isButtonSound() && kind > 0)
        emit PlayAudio(project::mediaPath(m_uiRoot, QStringLiteral("ButtonClick.wav")));
}

void TouchInput::onImageMouseLeave() {
    TmyImage *img = m_state.currentIMG;
    if (!img || !img->isButton)
        return;
    // Types above two-state run their Task on leave, as on a release; LocTask and NextUI are not
    // run here, and lower types only get their look released.
    m_buttons.DemoButtonUP(img, -1, -1);
    m_state.currentIMG = nullptr;
    if (img->ButtonType > page::buttonTypeOf(page::ButtonKind::TwoState))
        m_dispatcher.DoButtonAction(img->Task, GetButtonPara(img, nameOf(img)));
}

void TouchInput::OnStandarObjectMouseDown(QGraphicsObject *sender) {
    // Only rectangles with a non-negative type react; a switch has no press handling and acts only
    // on release.
    auto *rect = qobject_cast<TrichRect *>(sender);
    if (!rect || rect->ButtonType < 0)
        return;
    rect->setPressedLook(true);
    if (!rect->onDownTask.isEmpty())
        m_dispatcher.DoButtonAction(rect->onDownTask, QString());
    if (rect->FlashSytle.length() > 2)
        m_dispatcher.DoButtonAction(StylePrefix + rect->FlashSytle, rect->objectName());
}

// The parameter is the rectangle's name. Multi-task rectangles run LocTask (over two characters),
// then Task (over one), then NextUI (over one). Single-task rectangles run LocTask only above
// eight characters, and always run Task.
void TouchInput::OnStandarObjectMouseUp(QGraphicsObject *sender) {
    if (auto *rect = qobject_cast<TrichRect *>(sender)) {
        if (rect->ButtonType < 0)
            return;
        rect->setPressedLook(false);
        const QString para = rect->objectName();
        const QString locTask = rect->LocTask;
        const QString task = rect->Task;
        const QString nextUI = rect->NextUI;
        if (rect->isMutiTask) {
            if (locTask.length() > 2)
                m_dispatcher.DoButtonAction(locTask, para);
            if (task.length() > 1)
                m_dispatcher.DoButtonAction(task, para);
            if (nextUI.length() > 1)
                m_dispatcher.DoButtonAction(nextUI, QString());
        } else {
            if (locTask.length() > 8)
                m_dispatcher.DoButtonAction(locTask, para);
            m_dispatcher.DoButtonAction(task, para);
        }
        return;
    }
    auto *toggle = qobject_cast<TrichSwitch *>(sender);
    if (!toggle)
        return;
    // The pressed state is set to the opposite of the current on state and then read back, so on
    // is the new state; on picks onDownTask, off picks Task.
    toggle->setIsPressed(!toggle->switch_is_on());
    const bool on = toggle->switch_is_on();
    const QString task = on ? toggle->onDownTask : toggle->Task;
    const QString value = on ? QStringLiteral("1") : QStringLiteral("0");
    m_store.setValue(twoStateKey(toggle), value);
    const QString para = toggle->GetRichSwitchPara(nameOf(toggle));
    const QString locTask = toggle->LocTask;
    const QString nextUI = toggle->NextUI;
    // Multi-task switches run the state task before LocTask, single-task ones after it; LocTask
    // gets "1" or "0", and the state task gets the switch parameter.
    if (toggle->isMutiTask) {
        if (task.length() > 2)
            m_dispatcher.DoButtonAction(task, para);
        if (locTask.length() > 2)
            m_dispatcher.DoButtonAction(locTask, value);
        if (nextUI.length() > 1)
            m_dispatcher.DoButtonAction(nextUI, QString());
    } else {
        if (locTask.length() > 2)
            m_dispatcher.DoButtonAction(locTask, value);
        if (task.length() > 2)
            m_dispatcher.DoButtonAction(task, para);
    }
}

void TouchInput::onStarndObjClick(QGraphicsObject *sender) {
    // While isSystemChange() is true, widget signals run nothing.
    if (m_systemChange.isSystemChange())
        return;
    // The task is read from the page document by the widget's tag on every signal, so it is not
    // kept on the object.
    QString task = m_pages.GetValueFromXML(objectTag(sender), page::names::attr::Task);
    if (task.isEmpty())
        return;
    const QString value = m_valueOf ? m_valueOf(sender) : QString();
    task.replace(SenderName, sender->objectName());
    m_dispatcher.DoButtonAction(task, value);
}

void TouchInput::MainWorkAreaMouseDown(QPointF pos) {
    // Only the first pool entry named app.bg, in any case, counts, and the loop stops there even
    // if it is not a picture. Its down code runs only when it is longer than two characters and
    // has a ')'. A press at (10, 20.5) puts " mouse_x=10; mouse_y=20.5;" between the prefix and
    // the code.
    for (const TUserObjectNameList &entry : m_pages.pool().AllObjNameID()) {
        if (entry.UserName.compare(QLatin1String("app.bg"), Qt::CaseInsensitive) != 0)
            continue;
        auto *background = qobject_cast<TmyImage *>(m_pages.pool().find(entry.objectName));
        if (!background)
            return;
        const QString code = background->onDownTask;
        if (code.length() > 2 && code.contains(QLatin1Char(')'))) {
            m_dispatcher.DoButtonAction(StylePrefix + QStringLiteral(" mouse_x=") +
                                            shortest(pos.x()) + QStringLiteral("; mouse_y=") +
                                            shortest(pos.y()) + QLatin1Char(';') + code,
                                        background->objectName());
        }
        return;
    }
}
