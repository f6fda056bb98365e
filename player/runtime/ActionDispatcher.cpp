/*
 * Routes an action text, once its parameter has been spliced in, by the kind
 * protocol::actionKindOf assigns to it, emitting one signal per kind. Controller tasks go through
 * luaCallRemoteTask. It picks the direct link, the chat relay or both, reading the LinkState
 * callbacks afresh at each call. The class only emits signals, and whatever is connected to them
 * does the work.
 */
#include "ActionDispatcher.h"

#include "project/ProjectPaths.h"
#include "protocol/ActionKind.h"
#include "protocol/ParameterSplice.h"
#include "protocol/WireTexts.h"

namespace {
// Passed as the delay argument of every debug note this class emits.
constexpr int DebugNoteTicks = 2;
}

ActionDispatcher::ActionDispatcher(QObject *parent) : QObject(parent) {}

void ActionDispatcher::DoButtonAction(const QString &taskstr, const QString &ParaStr) {
    QString action = taskstr;
    // Escaped CR LF entities stored in the action become real line breaks before splicing and
    // before the kind is decided.
    action.replace(QLatin1String("&#x0D;&#x0A;"), QLatin1String("\r\n"));
    const QString text = protocol::spliceParameter(action, ParaStr);

    // Both the raw action and the spliced text are given, so the kind can depend on either.
    switch (protocol::actionKindOf(action, text)) {
    case protocol::ActionKind::Code:
        emit RunScriptbyNewThread(text, ParaStr);
        break;
    case protocol::ActionKind::PageSwitch:
        emit LoadUI(project::pagePath(m_uiRoot, text));
        break;
    case protocol::ActionKind::Task: {
        const QString message =
            text.contains(QLatin1Char('?')) ? text : text + QLatin1String("?val=") + ParaStr;
        if (m_showDebugData)
            emit debugLog(message, DebugNoteTicks);
        luaCallRemoteTask(message);
        break;
    }
    case protocol::ActionKind::DownloadPanel:
        emit ShowUpgradeForm();
        break;
    case protocol::ActionKind::ConnectionPanel:
        emit ShowIMsettingForm();
        break;
    case protocol::ActionKind::Nothing:
        break;
    }
}

void ActionDispatcher::luaCallRemoteTask(const QString &message) {
    // A callback that is not set counts as the direct link, or as not connected.
    const ConnectionMode mode =
        m_link.Controlchannel ? m_link.Controlchannel() : ConnectionMode::DirectLink;
    const bool linkUp = m_link.isMainTCPClientConnected && m_link.isMainTCPClientConnected();
    const bool chatUp = m_link.isChatConnected && m_link.isChatConnected();
    switch (mode) {
    case ConnectionMode::Automatic:
        // Automatic prefers the controller link. It uses the chat relay only when the link is down
        // and chat is up, and when both are down it still sends over TCP.
        if (linkUp || !chatUp)
            emit SendTCP(message);
        else
            emit IM_servicSendMsg(message);
        break;
    case ConnectionMode::ChatRelay:
        emit IM_servicSendMsg(message);
        break;
    case ConnectionMode::Both:
        emit SendTCP(message);
        emit IM_servicSendMsg(message);
        break;
    case ConnectionMode::DirectLink:
        emit SendTCP(message);
        break;
    }
}
