#include "UiBridge.h"

#include "ScriptPage.h"
#include "net/OneShotNet.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QMutexLocker>
#include <QThread>
#include <QUrl>

UiBridge::UiBridge(ScriptPage &page, QObject &mainThread) : m_page(page), m_mainThread(mainThread) {}

bool UiBridge::onMain(const std::function<void()> &work) {
    if (QThread::currentThread() == m_mainThread.thread()) {
        work();
        return true;
    }
    if (m_stopping)
        return false;
    QMetaObject::invokeMethod(&m_mainThread, work, Qt::BlockingQueuedConnection);
    return true;
}

bool UiBridge::UpdateUI(const QString &objname, const QString &txt, int alpha, int percent) {
    bool found = false;
    onMain([&] { found = m_page.updateObject(objname, txt, alpha, percent); });
    return found;
}

QString UiBridge::GetUIValue(const QString &objname) {
    QString value;
    onMain([&] { value = m_page.objectValue(objname); });
    return value;
}

void UiBridge::ShowInfoByMain(const QString &info, int timeoutSeconds, bool dialog) {
    onMain([&] {
        if (dialog)
            m_page.showMessageBox(info);
        else
            m_page.showInfo(info, timeoutSeconds);
    });
}

bool UiBridge::SendSMS(const QString &, const QString &) {
    // A desktop panel has no way to send text messages.
    return false;
}

void UiBridge::CloseApp() {
    onMain([this] { m_page.closeWindow(); });
}

void UiBridge::LoadUI(const QString &url) {
    if (!url.contains(QLatin1String(".ui")))
        return;
    onMain([&] { m_page.loadProjectPage(url); });
}

void UiBridge::OpenURL(const QString &url) {
    onMain([&] { QDesktopServices::openUrl(QUrl::fromUserInput(url)); });
}

QString UiBridge::idSendTCP(const QString &host, const QString &port, const QString &data,
                            int timeoutMs) {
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
    QDeadlineTimer deadline(ms);
    QMutexLocker lock(&m_sleepLock);
    while (!m_stopping && !deadline.hasExpired())
        m_wakeSleepers.wait(&m_sleepLock, deadline);
    return !m_stopping;
}

void UiBridge::stop() {
    QMutexLocker lock(&m_sleepLock);
    m_stopping = true;
    m_wakeSleepers.wakeAll();
}
