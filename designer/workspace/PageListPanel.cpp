/*
 * Shows a project's page files twice, as thumbnail rows in a list and as tabs in a tab bar, and
 * turns the user's click or tab switch into pageChosen. RefreshPageList rebuilds both. m_filling
 * is set around it so the signals raised by clearing and adding items are not taken as choices.
 */
#include "PageListPanel.h"

#include "project/LibraryIndex.h"
#include "project/ProjectFiles.h"

#include <QFileInfo>
#include <QImageReader>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabBar>

namespace studio {

PageListPanel::PageListPanel(QListWidget *list, QTabBar *tabs, QObject *parent)
    : QObject(parent), m_list(list), m_tabs(tabs) {
    m_list->setIconSize(QSize(128, 72));
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // The row's user data holds the bare page name; its visible text also carries the size.
        if (!m_filling)
            emit pageChosen(item->data(Qt::UserRole).toString());
    });
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // Index -1 comes when the last tab is removed and names no page.
        if (!m_filling && index >= 0)
            emit pageChosen(m_tabs->tabText(index));
    });
}

void PageListPanel::RefreshPageList(const QString &projectRoot, const QString &openPage,
                                    const QString &defaultThumbnail) {
    m_filling = true;
    // Each removal can move the current tab and raise currentChanged, which m_filling silences.
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    fillList(projectRoot, defaultThumbnail);
    for (const QString &page : std::as_const(m_pages)) {
        const int tab = m_tabs->addTab(page);
        // When no tab matches openPage, the first tab added stays current, as an empty QTabBar
        // makes its first tab current.
        if (page == openPage)
            m_tabs->setCurrentIndex(tab);
    }
    m_filling = false;
}

void PageListPanel::fillList(const QString &projectRoot, const QString &defaultThumbnail) {
    m_list->clear();
    // An empty root gives no pages and no rows.
    m_pages = projectRoot.isEmpty() ? QStringList() : studio::projects::pageFiles(projectRoot);
    for (const QString &page : std::as_const(m_pages)) {
        // The root is joined to the name without a separator, so it must end with one.
        QString thumbnail = projectRoot + page + QStringLiteral(".bmp");
        if (!QFileInfo(thumbnail).isFile())
            thumbnail = defaultThumbnail;
        // The thumbnail is a tenth of the page: it tells the page's size.
        const QString size =
            studio::projects::resolutionText(QStringLiteral("x10"), QImageReader(thumbnail).size());
        // QImageReader::size reads the image header without decoding; the default thumbnail
        // supplies the size when the page has none of its own.
        auto *item = new QListWidgetItem(QIcon(thumbnail), page + u'\n' + size);
        item->setData(Qt::UserRole, page);
        m_list->addItem(item);
    }
}

QString PageListPanel::activeTabPage() const {
    return m_tabs->currentIndex() < 0 ? QString() : m_tabs->tabText(m_tabs->currentIndex());
}

QString PageListPanel::tabPageAt(const QPoint &at) const {
    const int tab = m_tabs->tabAt(at);
    return tab < 0 ? QString() : m_tabs->tabText(tab);
}

QString PageListPanel::listPageAt(const QPoint &at) const {
    const QListWidgetItem *item = m_list->itemAt(at);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

QString PageListPanel::selectedListPage() const {
    const QListWidgetItem *item = m_list->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

} // namespace studio
