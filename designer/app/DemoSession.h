#pragma once

#include <QObject>

namespace studio {

class DemoMode;
class DesignView;
class PageEditor;
class TaskSender;
class WorkAreaEditor;

// Demonstration mode in the window: the view answers presses as a panel,
// and tasks go to the page's controller.
class DemoSession : public QObject {
    Q_OBJECT
public:
    // Tasks go to the page's controller at `controllerPort`, through `sender`.
    DemoSession(PageEditor &editor, DesignView &view, WorkAreaEditor &workArea, TaskSender &sender,
                quint16 controllerPort, QObject *parent = nullptr);

    // The page is saved first and its objects made anew both ways, without
    // frames while on.
    void switchTo(bool on);

signals:
    // A page action asks for this page.
    void pageWanted(const QString &page);
    void statusText(const QString &text);

private:
    void aimAtPage();

    PageEditor &m_editor;
    DesignView &m_view;
    WorkAreaEditor &m_workArea;
    TaskSender &m_sender;
    const quint16 m_controllerPort;
    DemoMode *m_demo;
};

} // namespace studio
