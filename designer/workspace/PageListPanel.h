#pragma once

#include <QWidget>

class QListWidget;
class QTabBar;

namespace studio {

// The pages of the open project twice: the list with thumbnails on the
// right and the tabs above the design surface, `index.ui` first.
class PageListPanel : public QObject {
    Q_OBJECT
public:
    PageListPanel(QListWidget *list, QTabBar *tabs, QObject *parent = nullptr);

    // Rebuilds both from the project folder; the open page's tab is active.
    void RefreshPageList(const QString &projectRoot, const QString &openPage,
                         const QString &defaultThumbnail);
    QStringList pages() const { return m_pages; }
    int count() const { return int(m_pages.size()); }
    QString activeTabPage() const;
    QString selectedListPage() const;
    // The page of the tab or the list row at a point of their own; empty for none.
    QString tabPageAt(const QPoint &at) const;
    QString listPageAt(const QPoint &at) const;

signals:
    // The user chose another page in the list or the tabs.
    void pageChosen(const QString &page);

private:
    void fillList(const QString &projectRoot, const QString &defaultThumbnail);

    QListWidget *m_list;
    QTabBar *m_tabs;
    QStringList m_pages;
    bool m_filling = false;
};

} // namespace studio
