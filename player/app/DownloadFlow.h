#pragma once

#include "net/ProjectDownload.h"

#include <QObject>
#include <QString>

class SettingsPanel;

// What a download needs of the window around it, on the main thread.
class DownloadWindow {
public:
    virtual ~DownloadWindow() = default;
    // In the status line for a number of page-clock ticks.
    virtual void showDownloadInfo(const QString &info, int delays) = 0;
    // The same, for the news that the project was taken whole.
    virtual void showDownloadSuccess(const QString &info, int delays) = 0;
    virtual void showDownloadMessageBox(const QString &info) = 0;
    // Before: the page clock stops, the page is cleared, the link closes.
    virtual void pauseForDownload() = 0;
    // After, whatever happened: the page clock runs again.
    virtual void resumeAfterDownload() = 0;
    // The downloaded project took the previous one's place: show it.
    virtual void showDownloadedProject(const QString &storageFolder) = 0;
};

// One project download at a time, from the download panel's address into
// the storage folder, with its progress and messages on the panel and the
// status line. The project is replaced whole or not at all.
class DownloadFlow : public QObject {
    Q_OBJECT
public:
    DownloadFlow(SettingsPanel &panel, DownloadWindow &window, const QString &storageFolder,
                 QObject *parent = nullptr);

    void DownloadUI();
    bool isRunning() const { return m_download.isRunning(); }
    // Ends a running download and waits for it.
    void stop() { m_download.stop(); }
    ProjectDownload &download() { return m_download; }

private:
    void onIndexFailed();
    void onItemsFound(int count);
    void onFileStarted(int done, const QString &filename);
    void onEnded(int done, int count, bool replaced);
    void tell(const QString &info, int delays);
    // Why a download left the project as it was, and that it did.
    void tellUnchanged(const QString &why, int delays);

    SettingsPanel &m_panel;
    DownloadWindow &m_window;
    const QString m_storageFolder;
    ProjectDownload m_download;
};
