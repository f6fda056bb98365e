#include "DemoSession.h"

#include "net/TaskSender.h"
#include "workspace/DemoMode.h"
#include "workspace/DesignView.h"
#include "workspace/PageEditor.h"
#include "workspace/WorkAreaEditor.h"

namespace studio {

DemoSession::DemoSession(PageEditor &editor, DesignView &view, WorkAreaEditor &workArea,
                         TaskSender &sender, quint16 controllerPort, QObject *parent)
    : QObject(parent), m_editor(editor), m_view(view), m_workArea(workArea), m_sender(sender),
      m_controllerPort(controllerPort),
      m_demo(new DemoMode(
          editor,
          [this](const QString &host, quint16 port, const QString &task) {
              m_sender.send(host, port, task);
          },
          this)) {
    m_demo->attachTo(view);
    connect(m_demo, &DemoMode::pageWanted, this, [this](const QString &page) {
        emit pageWanted(page);
        // The page opened in demonstration mode goes on answering as a panel.
        aimAtPage();
    });
    connect(m_demo, &DemoMode::statusText, this, &DemoSession::statusText);
    // Closing the page's project ends its controller's connection.
    connect(&editor, &PageEditor::pageClosed, &m_sender, &TaskSender::disconnectNow);
}

void DemoSession::switchTo(bool on) {
    // What is tried out is the page as saved; frames would hide how it looks.
    if (on)
        m_editor.SavePage();
    m_workArea.clearSelection();
    m_view.setShowFrames(!on);
    m_view.setDemoMode(on);
    aimAtPage();
    m_editor.rebuildSurface();
}

void DemoSession::aimAtPage() {
    m_demo->setTarget(m_editor.loaded().TargetHost, m_controllerPort);
}

} // namespace studio
