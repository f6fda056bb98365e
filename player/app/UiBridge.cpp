/*
 * UiBridge is the surface that scripts call to act on the page, the window, the network, the
 * key-value store and the serial port. Calls made from a worker thread are handed to the main
 * thread and block there until it has run them, so lambdas may capture arguments by reference.
 * stop() raises m_stopping under m_sleepLock and wakes every waiter, which ends Sleep, message-box
 * waits and network calls that poll stopping(). The document path has its own mutex because
 * workers read it while the main thread sets it.
 */
#include "UiBridge.h"

#include "ScriptPage.h"
#include "net/OneShotNet.h"
#include "project/ProjectPaths.h"
#include "runtime/PageRuntime.h"
#include "script/LineEngine.h"
#include "store/KeyValueStore.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMutexLocker>
#include <QScreen>
#include <QThread>
#include <QUrl>

#include <cmath>
#include <memory>

namespace {
// How long a key-value file that cannot be written is reported, in ticks.
constexpr int SaveFailureTicks = 10;
// A picture downloaded by a script: its default time limit.
constexpr int PictureTimeoutMs = 5000;
// Limits under this are replaced by PictureTimeoutMs: a script asking for 50 ms gets 5000 ms,
// while 100 ms is kept as it is.
constexpr int ShortestPictureTimeoutMs = 100;
// A desktop has no accelerometer: eight empty readings.
const QString NoAccelerometer = QStringLiteral(",,,,,,,,,");
} // namespace

// Only references are kept, so the window, page runtime, store and main-thread object must outlive
// the bridge.
UiBridge::UiBridge(ScriptPage &window, PageRuntime &page, KeyValueStore &keyValues,
                   QObject &mainThread, const QString &appFolder)
    : m_window(window), m_page(page), m_keyValues(keyValues), m_mainThread(mainThread),
      m_appFolder(appFolder) {}

void UiBridge::setDocumentPath(const QString &uiStoredRootPath) {
    // Workers read this through GetDocumentPath while the main thread sets it when a project is
    // opened.
    QMutexLocker lock(&m_documentPathLock);
    m_documentPath = uiStoredRootPath;
}

// On the main thread the work runs inline, because a blocking queued call to one's own thread
// would deadlock. Elsewhere, once stop() has been called, it returns false without running the
// work.
bool UiBridge::runOnMain(const std::function<void()> &work) {
    if (QThread::currentThread() == m_mainThread.thread()) {
        work();
        return true;
    }
    if (m_stopping)
        return false;
    // The worker blocks until the main thread's event loop has run the work, so references
    // captured by the caller stay valid throughout.
    QMetaObject::invokeMethod(&m_mainThread, work, Qt::BlockingQueuedConnection);
    return true;
}

bool UiBridge::UpdateUI(const QString &objname, const QString &txt, int alpha, int percent) {
    return onMain([&] { return m_page.operations().UpdateUI(objname, txt, alpha, percent); });
}

QString UiBridge::GetUIValue(const QString &objname) {
    return onMain([&] { return m_page.operations().GetNamedObjValue(objname); });
}

void UiBridge::ShowInfoByMain(const QString &info, int timeoutSeconds, bool dialog) {
    // A dialog makes the calling script wait until the box is closed. Otherwise the info is shown
    // for timeoutSeconds and the call returns at once.
    if (dialog)
        showMessageBoxAndWait(info);
    else
        onMain([&] { m_window.showInfo(info, timeoutSeconds); });
}

// The box does not run an event loop of its own inside a main-thread call:
// a worker waiting for such a call could never be joined when the program
// closes from within that loop. The worker waits here instead, where the
// program's end wakes it.
void UiBridge::showMessageBoxAndWait(const QString &info) {
    // On the main thread a nested event loop stands in for the wait, and the box's close callback
    // quits it.
    if (QThread::currentThread() == m_mainThread.thread()) {
        QEventLoop untilClosed;
        m_window.showMessageBox(info, [&untilClosed] { untilClosed.quit(); });
        untilClosed.exec();
        return;
    }
    // Shared, because the close callback can outlive this call when stop() wakes the worker first
    // and the box is closed later.
    auto closed = std::make_shared<bool>(false);
    // False when the bridge is already stopping; the box was then never shown and the loop below
    // must not wait.
    const bool shown = onMain([&] {
        m_window.showMessageBox(info, [this, closed] {
            // Setting the flag under the same lock the worker waits on keeps the wake from
            // slipping between its check and its wait.
            QMutexLocker lock(&m_sleepLock);
            *closed = true;
            m_wakeSleepers.wakeAll();
        });
        return true;
    });
    QMutexLocker lock(&m_sleepLock);
    // Wakeups from Sleep's partners or spurious ones recheck all three conditions before waiting
    // again.
    while (shown && !m_stopping && !*closed)
        m_wakeSleepers.wait(&m_sleepLock);
}

bool UiBridge::SendSMS(const QString &, const QString &) {
    // A desktop panel has no way to send text messages.
    return false;
}

void UiBridge::CloseApp() {
    onMain([this] { m_window.closeWindow(); });
}

void UiBridge::LoadUI(const QString &url) {
    // Any URL with ".ui" anywhere in it passes; every other URL is dropped without telling the
    // script.
    if (!url.contains(QLatin1String(".ui")))
        return;
    onMain([&] { m_window.loadProjectPage(url); });
}

void UiBridge::OpenURL(const QString &url) {
    onMain([&] { QDesktopServices::openUrl(QUrl::fromUserInput(url)); });
}

QString UiBridge::idSendTCP(const QString &host, const QString &port, const QString &data,
                            int timeoutMs) {
    // The stopping predicate lets the transfer be abandoned when the program ends instead of
    // running to its timeout.
    return net::idSendTCP(host, port, data, timeoutMs, [this] { return stopping(); });
}

void UiBridge::idSendUDP(const QString &host, quint16 port, const QString &data, int timeoutMs) {
    net::idSendUDP(host, port, data, timeoutMs);
}

QString UiBridge::idHttpGet(const QString &url, int timeoutMs) {
    return net::idHttpGet(url, timeoutMs, [this] { return stopping(); });
}

QString UiBridge::idHttpPost(const QString &url, const QString &postDataFile, int timeoutMs) {
    return net::idHttpPost(url, postDataFile, timeoutMs, [this] { return stopping(); });
}

bool UiBridge::Sleep(int ms) {
    // Shares its condition with stop() and with message-box closings; an early wake from a box
    // just loops until the deadline. Returns false when stopped so the script can end.
    QDeadlineTimer deadline(ms);
    QMutexLocker lock(&m_sleepLock);
    while (!m_stopping && !deadline.hasExpired())
        m_wakeSleepers.wait(&m_sleepLock, deadline);
    return !m_stopping;
}

void UiBridge::SetObjectVisible(const QString &name, bool visible) {
    onMain([&] { m_page.operations().SetObjectvisible(name, visible); });
}

bool UiBridge::GetObjectVisible(const QString &name) {
    return onMain([&] { return m_page.operations().GetObjectvisible(name); });
}

bool UiBridge::SetObjectEnabled(const QString &name, bool enabled) {
    return onMain([&] { return m_page.operations().SetObjectEnabled(name, enabled); });
}

bool UiBridge::CutImgByAngle(const QString &name, int angle, bool reload) {
    return onMain([&] { return m_page.operations().CutImgByAngle(name, angle, reload); });
}

bool UiBridge::ChangeObjZIdx(const QString &name, int zIndex) {
    return onMain([&] { return m_page.operations().ChangeObjZIdx(name, zIndex); });
}

int UiBridge::GetObjZIdx(const QString &name) {
    return onMain([&] { return m_page.operations().GetObjZIdx(name); });
}

bool UiBridge::ChangeRichRectAttr(const QString &name, int kind, uint32_t val1, uint32_t val2,
                                  int val3, uint32_t val4) {
    return onMain([&] {
        return m_page.operations().ChangeRichRectByName(name, kind, val1, val2, val3, val4);
    });
}

bool UiBridge::ChangeObjPositionWH(const QString &name, double x, double y, double w, double h,
                                   int what) {
    return onMain([&] { return m_page.operations().ChangeObjPositionWH(name, x, y, w, h, what); });
}

double UiBridge::GetObjPositionWH(const QString &name, int what) {
    return onMain([&] { return m_page.operations().GetObjPositionWH(name, what); });
}

bool UiBridge::ChangeOBJscal(const QString &name, double x, double y) {
    return onMain([&] { return m_page.operations().ChangeOBJscal(name, x, y); });
}

bool UiBridge::ChangeOBJFront(const QString &name, bool front) {
    return onMain([&] { return m_page.operations().ChangeOBJFront(name, front); });
}

bool UiBridge::ChangeObjRotationAngle(const QString &name, double degrees) {
    return onMain([&] { return m_page.operations().ChangeObjRotationAngle(name, degrees); });
}

bool UiBridge::ImgChangeURL(const QString &name, const QString &fileName) {
    return onMain([&] { return m_page.operations().ImgChangeURL(name, fileName); });
}

bool UiBridge::LoadIMGFromHttp(const QString &name, const QString &url, int timeoutMs) {
    const int limit = timeoutMs >= ShortestPictureTimeoutMs ? timeoutMs : PictureTimeoutMs;
    const QByteArray picture =
        net::idHttpGetToMemoryStream(url, limit, [this] { return stopping(); });
    // An empty result covers both a failed and a timed-out download; the page is then left
    // untouched.
    if (picture.isEmpty())
        return false;
    return onMain([&] { return m_page.operations().LoadImgFromStream(name, picture); });
}

QString UiBridge::Style_CloneIMG(const QString &sourceName) {
    return onMain([&] { return m_page.styles().Style_CloneIMG(sourceName); });
}

QString UiBridge::Style_NewIMG(const QString &url, double x, double y) {
    return onMain([&] { return m_page.styles().Style_NewIMG(url, x, y); });
}

bool UiBridge::Style_FreeIMG(const QString &name) {
    return onMain([&] { return m_page.styles().Style_FreeIMG(name); });
}

bool UiBridge::SetUserTimerInterval(const QString &timerName, int ticks) {
    return onMain([&] { return m_page.clock().SetUserTimerInterval(timerName, ticks); });
}

QString UiBridge::GetXMLValueByID(int xmlId, const QString &attribute) {
    // The UTF-8 bytes are kept in a local so the pointer passed inside the blocking call stays
    // valid.
    const QByteArray name = attribute.toUtf8();
    return onMain([&] { return m_page.pages().GetValueFromXML(xmlId, name.constData()); });
}

bool UiBridge::FileExists(const QString &projectFileName) {
    // Runs on the calling thread; only the document path is read under its lock.
    return project::fileExists(project::pagePath(GetDocumentPath(), projectFileName));
}

void UiBridge::SetSoundClick(bool on) {
    onMain([&] { m_page.pages().builder().setButtonSound(on); });
}

int UiBridge::GetPageTag() {
    return onMain([&] { return m_page.pages().builder().PageTag(); });
}

// 1 gives the primary screen's width and 2 its height, both from QScreen::size; 3 gives the device
// pixel ratio. Any other code, or no screen at all, gives 0.
double UiBridge::GetScreenInfo(int what) {
    return onMain([&]() -> double {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return 0;
        switch (what) {
        case 1:
            return std::round(screen->size().width());
        case 2:
            return std::round(screen->size().height());
        case 3:
            return screen->devicePixelRatio();
        default:
            return 0;
        }
    });
}

int UiBridge::GetScreenOrient() {
    return onMain([&] { return m_window.screenOrientation(); });
}

void UiBridge::SetScreenOrient(bool, bool) {
    // A desktop window cannot lock the screen's orientation.
}

bool UiBridge::ChangeUIAngle(int degrees) {
    onMain([&] { m_window.turnPage(degrees); });
    // Reports success whether or not the turn took effect.
    return true;
}

QString UiBridge::GetDocumentPath() {
    QMutexLocker lock(&m_documentPathLock);
    return m_documentPath;
}

void UiBridge::SetKV(const QString &key, const QString &value) {
    // Key-value calls are not forwarded to the main thread; they run on the caller's thread.
    m_keyValues.setValue(key, value);
}

QString UiBridge::GetKV(const QString &key) {
    return m_keyValues.value(key);
}

// The script gets "OK" whichever way the save goes; a failure is only shown as info for
// SaveFailureTicks.
QString UiBridge::SaveKVto(const QString &name) {
    QString error;
    if (!m_keyValues.saveTo(KeyValueStore::fileFor(m_appFolder, name), &error))
        onMain([&] { m_window.showInfo(error, SaveFailureTicks); });
    return QStringLiteral("OK");
}

QString UiBridge::LoadKVFrom(const QString &name) {
    // Loading reports its outcome to the script as "OK" or "fail".
    return m_keyValues.loadFrom(KeyValueStore::fileFor(m_appFolder, name)) ? QStringLiteral("OK")
                                                                           : QStringLiteral("fail");
}

void UiBridge::PlayAudio(const QString &path) {
    onMain([&] { m_page.audio().PlayAudio(path); });
}

bool UiBridge::TTS_Speakit(const QString &message, bool interrupt) {
    return onMain([&] { return m_page.speech().TTS_Speakit(message, interrupt); });
}

QString UiBridge::GetAccelerometer() {
    return NoAccelerometer;
}

void UiBridge::SetFlashlight(bool on) {
    onMain([&] { m_page.torch().SetFlashlight(on); });
}

bool UiBridge::Com_Open(const QString &port, int baudRate) {
    return onMain([&] { return m_serial.Com_Open(port, baudRate); });
}

void UiBridge::Com_Send(const QString &text) {
    onMain([&] { m_serial.Com_Send(text); });
}

void UiBridge::Com_SendHEX(const QString &hexText) {
    onMain([&] { m_serial.Com_SendHEX(hexText); });
}

void UiBridge::Com_close() {
    onMain([&] { m_serial.Com_close(); });
}

bool UiBridge::CallRemoteTask(const QString &task) {
    // The result is true whatever the dispatcher does with the task.
    onMain([&] { m_page.dispatcher().luaCallRemoteTask(task); });
    return true;
}

void UiBridge::RunScriptCode(const QString &code, const QString &para) {
    // Runs on the calling thread with this bridge as the script's host, so nested scripts use the
    // same forwarding.
    Run_Script(code, para, *this);
}

void UiBridge::stop() {
    // Set under the sleep lock so a waiter between its check and its wait cannot miss the wake.
    QMutexLocker lock(&m_sleepLock);
    m_stopping = true;
    m_wakeSleepers.wakeAll();
}
