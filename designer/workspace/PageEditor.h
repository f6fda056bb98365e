#pragma once

#include "DesignSurface.h"
#include "PageEdits.h"
#include "PageLoader.h"
#include "page/PageDocument.h"

#include <QDateTime>
#include <QObject>

#include <functional>

namespace studio {

// The page being edited: its document, the surface that shows it, and the
// rules for opening, saving, deleting and repairing. Objects are bound to
// their elements by key, so every change, undo and redo remakes only the
// objects whose elements differ; deleted elements are marked while the
// page is open and removed when it is saved.
class PageEditor : public QObject {
    Q_OBJECT
public:
    explicit PageEditor(QObject *parent = nullptr);
    ~PageEditor() override;

    DesignSurface &surface() { return m_surface; }
    const DesignSurface &surface() const { return m_surface; }
    PageEdits &edits() { return m_edits; }
    const page::PageDocument &document() const { return m_doc; }
    // Changes were made since the page was opened or last written.
    bool isModified() const;
    const LoadedPage &loaded() const { return m_loaded; }
    // The controller tasks and tests go to from now on, as typed or found
    // for the page, before the page is opened again.
    void setTargetHost(const QString &host) { m_loaded.TargetHost = host; }

    QString ProjectRootPath() const { return m_projectRoot; }
    QString CurrentUIfilename() const { return m_fileName; }
    QString pagePath() const;
    bool isOpen() const { return !m_fileName.isEmpty(); }
    int delItemsCount() const { return m_delItemsCount; }
    bool itemChanged() const { return m_itemChanged; }
    void setItemChanged(bool changed) { m_itemChanged = changed; }
    // While the window is away (deactivated or hidden) saving skips the thumbnail.
    void setMainformHide(bool hidden) { m_mainformHide = hidden; }
    // `isAdminMode`: thumbnails are half the page instead of a tenth.
    void setAdminMode(bool on) { m_isAdminMode = on; }
    bool isAdminMode() const { return m_isAdminMode; }
    // Asked before a save would overwrite a page file that another program
    // changed since it was read; without an answer the file is kept.
    void setConfirmOverwrite(std::function<bool(const QString &path)> confirm);

    // Opens folder + file name onto the surface; false when there is no such
    // file or it cannot be read as a page (the surface then stays as it was).
    bool OpenPage(const QString &folder, const QString &fileName);
    // Writes the page when it has changes, and, unless the window is away,
    // its thumbnail (page file name + ".bmp", a tenth of its size).
    bool SavePage();
    // The save command: pending deletions are purged, and the page and its
    // thumbnail written; the objects shown stay as they are.
    void save();
    // Save, clear the surface, purge, and let the document go.
    void CloseProject();
    // Reopens the page from its file, when `confirm` says so: unsaved edits
    // and pending deletions go, and so does the undo history. Nothing is
    // saved while `confirm` asks. False when the page stays as it was.
    bool RevertPage(const std::function<bool()> &confirm);

    // Makes every object anew from the document, as it is in memory: what
    // demonstration mode pressed or turned looks as the page says again.
    void rebuildSurface();

    // Frees the objects and marks their elements deleted; the file loses
    // them at the next save. An image inside a background goes with it.
    void deleteObjects(const QList<QGraphicsItem *> &objects);
    // The same for elements chosen by XML id, shown on the surface or not.
    void deleteElements(const QList<int> &xmlIds);

    // Tells the user, in the status line, why a file was not written.
    void tellNotWritten(const QString &reason) { emit statusText(reason); }

signals:
    void pageOpened();
    // The save command wrote the page that is shown, which stays as it is.
    void pageSaved();
    void pageClosed();
    // A text for the user, shown in a message box.
    void message(const QString &text);
    void statusText(const QString &text);
    // The objects of these elements, by key, were made anew from them.
    void objectsRebuilt(const QList<int> &keys);
    // The page's settings (size, background) were shown anew.
    void pageSettingsShown();
    // Every object of the page was made anew.
    void surfaceRebuilt();
    // Deletions wait for a save (count > 0) or none are pending.
    void pendingDeletionsChanged(int count);
    // The page differs from its file (true) or is as saved (false).
    void modifiedChanged(bool modified);

private:
    // Makes `next` the page shown, read from folder + file name; the document
    // shown until now goes unsaved.
    void adopt(page::PageDocument &next, const QString &folder, const QString &fileName);
    // Gives the values the page's objects could not be read by.
    QList<UnreadableValue> showDocument();
    void rebuildObjects(const QList<int> &xmlIds);
    // Remakes the objects of these elements, by key, and drops those of
    // elements gone.
    void showChanges(const QList<int> &keys);
    // Stacks the objects in the order of their elements.
    void restack();
    void countMarks();
    void reportUnreadable(const QList<UnreadableValue> &values);
    bool writeBack();
    bool writeThumbnail();
    void closeDocument();
    void rememberDiskState();
    bool changedOnDisk() const;
    void setDelItemsCount(int count);

    page::PageDocument m_doc;
    PageEdits m_edits;
    DesignSurface m_surface;
    LoadedPage m_loaded;
    QString m_projectRoot;
    QString m_fileName;
    int m_delItemsCount = 0;
    bool m_itemChanged = false;
    bool m_mainformHide = false;
    bool m_isAdminMode = false;
    // While the user is asked whether to revert.
    bool m_savesHeld = false;
    std::function<bool(const QString &)> m_confirmOverwrite;
    // The file is to stay as it is on disk (the user kept another program's
    // version, it is marked read-only, or a link leads the write out of the
    // project): asked or told once, then left alone.
    bool m_writesRefused = false;
    QDateTime m_diskTime;
    qint64 m_diskSize = -1;
};

} // namespace studio
