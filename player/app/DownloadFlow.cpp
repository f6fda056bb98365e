/*
 * Drives one project download from the settings panel. DownloadUI pauses the window, creates the
 * storage folder and starts ProjectDownload, whose signals then land in the handlers here. The
 * handlers show progress and texts on the panel and, for a number of ticks, on the window's status
 * line; each failure text is followed by the note that the project is unchanged. onEnded always
 * clears the busy state and resumes the window, and only a replaced project is shown again.
 */
#include "DownloadFlow.h"

#include "SettingsPanel.h"
#include "net/DownloadMessages.h"
#include "net/StagedProject.h"

#include <QDir>

namespace {
// How long the download's texts stay in the status line, in ticks.
constexpr int HandshakeTicks = 60;
// A refused file's note stays a third as long as a result, and a failed handshake twice as long.
constexpr int ResultTicks = 30;
constexpr int RefusalTicks = 10;

// Message texts are UTF-8 byte strings; this turns them into QString.
QString text(const char *utf8) {
    return QString::fromUtf8(utf8);
}
} // namespace

DownloadFlow::DownloadFlow(SettingsPanel &panel, DownloadWindow &window,
                           const QString &storageFolder, QObject *parent)
    : QObject(parent), m_panel(panel), m_window(window), m_storageFolder(storageFolder) {
    // A player that ended in the middle of replacing its project gets it
    // back before it shows it.
    StagedProject::recover(storageFolder);
    // A refused file only shows its reason, while a failed download also adds that the project is
    // unchanged.
    connect(&m_download, &ProjectDownload::indexFailed, this, &DownloadFlow::onIndexFailed);
    connect(&m_download, &ProjectDownload::itemsFound, this, &DownloadFlow::onItemsFound);
    connect(&m_download, &ProjectDownload::fileStarted, this, &DownloadFlow::onFileStarted);
    connect(&m_download, &ProjectDownload::fileRefused, this,
            [this](const QString &why) { tell(why, RefusalTicks); });
    connect(&m_download, &ProjectDownload::downloadFailed, this,
            [this](const QString &why) { tellUnchanged(why, ResultTicks); });
    connect(&m_download, &ProjectDownload::downloadEnded, this, &DownloadFlow::onEnded);
}

void DownloadFlow::DownloadUI() {
    // A second request while a download runs is ignored, so the window is not paused twice.
    if (m_download.isRunning())
        return;
    m_window.pauseForDownload();
    // A folder that cannot be created is reported in a box, and the download is still started
    // after the message.
    if (!QDir().mkpath(m_storageFolder))
        m_window.showDownloadMessageBox(text(messages::DownloadFolderFailed) + m_storageFolder);
    m_panel.setBusy(true);
    m_download.download(ProjectDownload::serverUrl(m_panel.downloadAddress()), m_storageFolder);
}

void DownloadFlow::tell(const QString &info, int delays) {
    m_window.showDownloadInfo(info, delays);
    // The same text also goes to the panel's file-name field, so the panel shows the latest
    // message too.
    m_panel.setDownloadFileName(info);
}

void DownloadFlow::tellUnchanged(const QString &why, int delays) {
    tell(why + u' ' + text(messages::DownloadProjectUnchanged), delays);
}

void DownloadFlow::onIndexFailed() {
    tellUnchanged(text(messages::DownloadHandshakeFailed), HandshakeTicks);
    m_panel.setBusy(false);
}

void DownloadFlow::onItemsFound(int count) {
    m_panel.setDownloadMaximum(count);
    // A count of zero is reported as an invalid index with the project unchanged. Otherwise, 12
    // for example gives "12" followed by the items-found text.
    if (count == 0)
        tellUnchanged(text(messages::DownloadIndexInvalid), ResultTicks);
    else
        tell(QString::number(count) + text(messages::DownloadItemsFound), ResultTicks);
}

void DownloadFlow::onFileStarted(int done, const QString &filename) {
    m_panel.setDownloadProgress(done);
    m_panel.setDownloadFileName(filename);
}

void DownloadFlow::onEnded(int done, int count, bool replaced) {
    // Whatever happened, nothing runs any more.
    m_panel.setBusy(false);
    // With a count of zero, done is not put on the progress bar whose maximum onItemsFound set.
    if (count > 0)
        m_panel.setDownloadProgress(done);
    if (replaced) {
        // Integer percentage: for example, 7 of 9 files gives 700 / 9, truncated to 77.
        const int percent = done * 100 / count;
        m_window.showDownloadSuccess(QStringLiteral("[%1%] ").arg(percent) + QString::number(done) +
                                         text(messages::DownloadFilesUpgraded),
                                     ResultTicks);
        m_window.showDownloadedProject(m_storageFolder);
    }
    // The start button is enabled again and the page clock resumes whether or not the project
    // changed.
    m_panel.setStartDownloadEnabled(true);
    m_window.resumeAfterDownload();
}
