#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabBar;

namespace studio {

class PageListPanel;

class AttributeEditor;
class PageCommands;
class PageEditor;
class ProjectCommands;

// The "页面/项目" tab: a new page's name and its "+", the project's name,
// the page's size and controller host, the page's other settings, and the
// project's page list with its clone and delete commands.
class ProjectPanel : public QWidget {
    Q_OBJECT
public:
    // The project's pages show in this panel's list and in `tabs`.
    ProjectPanel(PageEditor &editor, PageCommands &pageCommands, QTabBar *tabs,
                 QWidget *parent = nullptr);

    PageListPanel &pages() { return *m_pages; }
    void showProjectName(const QString &name);
    // The panel's page commands go to these project commands, and it shows their project.
    void commandsTo(ProjectCommands &projects);
    // The size and host of the page just opened.
    void showOpenedPage();
    // A controller answered the host search: its address goes into the host
    // box, and the first answer after the search button also into the page.
    void showFoundHost(const QString &address);

signals:
    // Enter in a size or host box: the page is saved and shown at its new size.
    void saveWanted();
    // The host box's search button: the controller's address is wanted.
    void hostSearchWanted();
    void addPageWanted(const QString &name);
    void clonePageWanted(const QString &page);
    void deletePageWanted(const QString &page);

private:
    QWidget *buildPageSettings();
    void addPage();
    void showPageMenu(const QString &page, const QString &clone, const QString &remove,
                      const QPoint &at);
    void writePageSettings();

    PageEditor &m_editor;
    PageCommands &m_pageCommands;
    QLineEdit *m_EditPageName;
    QLineEdit *m_projectName;
    QLineEdit *m_pageWidth = nullptr;
    QLineEdit *m_pageHeight = nullptr;
    QLineEdit *m_pageHost = nullptr;
    bool m_hostSearchPending = false;
    AttributeEditor *m_settingsEditor;
    QListWidget *m_pageList;
    PageListPanel *m_pages;
};

} // namespace studio
