#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>

class QGraphicsObject;

namespace studio {

class DesignView;
class PageEditor;

// Demonstration mode: the surface answers presses as the player does.
// Buttons take their pressed look, knobs turn, sliders slide and report
// their percent, and on release the action runs: a page opens, or a task
// goes to the page's controller.
class DemoMode : public QObject {
    Q_OBJECT
public:
    // Sends a task to a controller: host, port, task text.
    using TaskSend = std::function<void(const QString &, quint16, const QString &)>;

    DemoMode(PageEditor &editor, TaskSend send, QObject *parent = nullptr);

    // Answers the view's presses in demonstration mode.
    void attachTo(DesignView &view);
    // Where tasks go: the page's `Host` and the designer's controller port.
    void setTarget(const QString &host, quint16 port);

    void press(QGraphicsObject *object, const QPointF &at);
    void move(const QPointF &to);
    void release();

    // The text a task is sent as: "?=" is added unless it has a "?" past its
    // second character.
    static QString taskText(const QString &task);

signals:
    void pageWanted(const QString &page);
    void statusText(const QString &text);

private:
    // How the object's element answers a press: its button type (0 for
    // none), its opacities in percent when up and down, and its group.
    struct Answer {
        int type = 0;
        qreal up = 100;
        qreal down = 50;
        QString group;
    };
    Answer answerOf(const QGraphicsObject *object) const;
    void runAction(QGraphicsObject *object);
    // Takes an action for what the player takes it for: a page opens, a
    // task goes to the controller as `sentAs`.
    void act(const QString &action, const QString &sentAs);
    void send(const QString &task);
    void reportPercent(int percent);

    PageEditor &m_editor;
    const TaskSend m_send;
    QString m_host;
    quint16 m_port = 8800;
    QPointer<QGraphicsObject> m_pressed;
    qreal m_startAngle = 0;
};

} // namespace studio
