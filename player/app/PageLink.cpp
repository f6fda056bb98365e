/*
 * Wires the controller link's reports and connection changes, and the chat relay, to a page
 * runtime through Qt signal connections. Report lines become UpdateUI calls on named objects, and
 * received code goes through the action dispatcher. Each page load replays the last controller
 * report. The two status objects get alpha 100 or 0, and event parameter 1 or 2 tells page actions
 * whether the link or the chat changed.
 */
#include "PageLink.h"

#include "net/ChatService.h"
#include "net/ControllerLink.h"
#include "runtime/PageRuntime.h"

namespace {
const QString OfflineObject = QStringLiteral("isControlSystemOFFline");
const QString PingPongObject = QStringLiteral("isControlSystemPingPong");
const QString LinkEventPara = QStringLiteral("1");
const QString ChatEventPara = QStringLiteral("2");
} // namespace

void connectLinkToPage(ControllerLink &link, PageRuntime &runtime) {
    StateReports &reports = link.reports();
    ObjectOperations &operations = runtime.operations();
    ActionDispatcher &dispatcher = runtime.dispatcher();
    PageLoader &pages = runtime.pages();

    // Each lambda has a context object, so its connection is dropped when that object is
    // destroyed. The captured references must stay valid until then.
    QObject::connect(&reports, &StateReports::objectReport, &operations,
                     [&operations](const QString &name, const QString &text, int alpha) {
                         operations.UpdateUI(name, text, alpha, -1);
                     });
    QObject::connect(
        &reports, &StateReports::codeReceived, &dispatcher,
        [&dispatcher](const QString &code) { dispatcher.DoButtonAction(code, QString()); });
    // Script lines of reports run like any other code of the page.
    QObject::connect(&reports, &StateReports::RunScriptbyNewThread, &dispatcher,
                     &ActionDispatcher::RunScriptbyNewThread);
    QObject::connect(&reports, &StateReports::keepAliveAnswered, &operations,
                     [&operations] { operations.UpdateUI(PingPongObject, QString(), 100, -1); });
    QObject::connect(&pages, &PageLoader::pageLoaded, &reports,
                     &StateReports::UpdateUIFromLastControlCenter);

    QObject::connect(&link, &ControllerLink::onlineChanged, &pages,
                     [&operations, &pages](bool online) {
                         // Online sets the offline object's alpha to 0 and offline sets it to 100,
                         // before the event is raised, so event actions already see the updated
                         // status object.
                         operations.UpdateUI(OfflineObject, QString(), online ? 0 : 100, -1);
                         pages.DoActionByEvenID(
                             online ? PageEvents::onOnline : PageEvents::onOffline, LinkEventPara);
                     });
    // When reading ends, onOffline is raised without touching the offline object.
    QObject::connect(&link, &ControllerLink::readingEnded, &pages,
                     [&pages] { pages.DoActionByEvenID(PageEvents::onOffline, LinkEventPara); });
}

void connectChatToPage(ChatService &chat, ControllerLink &link, PageRuntime &runtime) {
    // Chat reports are handed to the link's StateReports rather than straight to the page.
    QObject::connect(&chat, &ChatService::reportReceived, &link.reports(),
                     &StateReports::IM_UpdateUI);
    PageLoader &pages = runtime.pages();
    // The chat raises the same events with parameter 2, so actions can tell it apart from the
    // controller link.
    QObject::connect(&chat, &ChatService::onlineChanged, &pages, [&pages](bool online) {
        pages.DoActionByEvenID(online ? PageEvents::onOnline : PageEvents::onOffline,
                               ChatEventPara);
    });
}
