#include "DemoSession.h"

#include "net/TaskSender.h"
#include "workspace/DemoMode.h"
#include "workspace/DesignView.h"
#include "workspace/PageEditor.h"
#include "workspace/WorkAreaEditor.h"

namespace studio {

namespace {
// Where the controller listens for the tasks of demonstration mode.
constexpr quint16 TargetPort = 8800;
} // namespace

DemoSession::DemoSession(PageEditor &editor, DesignView &view, WorkAreaEditor &workArea,
                         QObject *parent)
    : QObject(parent), m_editor(editor), m_view(view), m_workArea(workArea),
      m_sender(new TaskSender(this)),
      m_demo(new DemoMode(
          editor,
          [this](const QString &host, quint16 port, const QString &task) {
              m_sender->send(host, port, task);
          },
          this)) {
    m_demo->attachTo(view);
    connect(m_demo, &DemoMode::pageWanted, this, [this](const QString &page) {
        emit pageWanted(page);
        // The page opened in demonstration mode goes on answering as a panel.
        aimAtPage();
    });
    connect(m_demo, &DemoMode::statusText, this, &DemoSession::statusText);
    connect(m_sender, &TaskSender::failed, this, &DemoSession::statusText);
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
    m_demo->setTarget(m_editor.loaded().TargetHost, TargetPort);
}

} // namespace studio
