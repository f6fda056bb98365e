/*
 * Builds the project tab's widgets and turns user actions on them into signals or page-settings
 * writes. Adding, cloning and deleting pages leave only as signals, which commandsTo wires to a
 * ProjectCommands. Width, height and host edits go straight to PageCommands on every keystroke.
 * The editor's signals and showOpenedPage refill the boxes and the settings editor from the loaded
 * page. A pending flag ties the host search button to the next address that showFoundHost
 * receives.
 */
#include "ProjectPanel.h"

#include "AttributeEditor.h"
#include "PageCommands.h"
#include "PageEditor.h"
#include "PageListPanel.h"
#include "ProjectCommands.h"
#include "base/Messages.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <utility>

namespace studio {

namespace msg = messages;

// The list widget is handed to a PageListPanel that also drives the tabs, so both show the same
// pages.
ProjectPanel::ProjectPanel(PageEditor &editor, PageCommands &pageCommands, QTabBar *tabs,
                           QWidget *parent)
    : QWidget(parent), m_editor(editor), m_pageCommands(pageCommands),
      m_EditPageName(new QLineEdit(ui(msg::NewPageProposal))), m_projectName(new QLineEdit),
      m_settingsEditor(new AttributeEditor(editor, AttributeEditor::Kind::Settings)),
      m_pageList(new QListWidget), m_pages(new PageListPanel(m_pageList, tabs, this)) {
    auto *layout = new QVBoxLayout(this);
    auto *nameRow = new QHBoxLayout;
    m_EditPageName->setObjectName(QStringLiteral("EditPageName"));
    auto *plus = new QPushButton(QStringLiteral("+"));
    plus->setObjectName(QStringLiteral("EditButton3"));
    nameRow->addWidget(m_EditPageName);
    nameRow->addWidget(plus);
    layout->addLayout(nameRow);
    connect(plus, &QPushButton::clicked, this, &ProjectPanel::addPage);
    // Enter sends the typed name without the renaming that the "+" button applies afterwards.
    connect(m_EditPageName, &QLineEdit::returnPressed, this,
            [this] { emit addPageWanted(m_EditPageName->text()); });

    m_projectName->setReadOnly(true);
    layout->addWidget(m_projectName);
    layout->addWidget(buildPageSettings());
    layout->addWidget(m_settingsEditor);
    // Whenever the surface is rebuilt or the page settings are shown, the settings editor returns
    // to element 0.
    for (auto shown : {&PageEditor::surfaceRebuilt, &PageEditor::pageSettingsShown})
        connect(&m_editor, shown, m_settingsEditor, [this] { m_settingsEditor->showElement(0); });

    m_pageList->setObjectName(QStringLiteral("ListBoxPageListII"));
    // Each menu acts on the page right-clicked, whichever is open or selected.
    m_pageList->setContextMenuPolicy(Qt::CustomContextMenu);
    // A list widget reports the position in viewport coordinates, hence the mapping through its
    // viewport. A spot with no page gives an empty name, and then no menu appears.
    connect(m_pageList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        showPageMenu(m_pages->listPageAt(at), ui("克隆"), ui("删除"),
                     m_pageList->viewport()->mapToGlobal(at));
    });
    tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    // The tab bar reports positions in its own coordinates, so they map to global directly.
    connect(tabs, &QWidget::customContextMenuRequested, this, [this, tabs](const QPoint &at) {
        showPageMenu(m_pages->tabPageAt(at), ui(msg::ClonePage), ui(msg::DeletePage),
                     tabs->mapToGlobal(at));
    });
    layout->addWidget(m_pageList, 1);
}

QWidget *ProjectPanel::buildPageSettings() {
    auto *box = new QWidget;
    auto *form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    m_pageWidth = new QLineEdit;
    m_pageHeight = new QLineEdit;
    m_pageHost = new QLineEdit;
    m_pageWidth->setObjectName(QStringLiteral("PageWidth"));
    m_pageHeight->setObjectName(QStringLiteral("PageHeight"));
    m_pageHost->setObjectName(QStringLiteral("PageHost"));
    auto *size = new QHBoxLayout;
    size->addWidget(m_pageWidth);
    size->addWidget(m_pageHeight);
    form->addRow(ui("分辨率:"), size);
    auto *find = new QPushButton(ui(messages::FindController));
    find->setObjectName(QStringLiteral("FindHost"));
    find->setToolTip(ui(messages::FindControllerTip));
    // Marks that the next address passed to showFoundHost should also be written into the page.
    connect(find, &QPushButton::clicked, this, [this] {
        m_hostSearchPending = true;
        emit hostSearchWanted();
    });
    auto *host = new QHBoxLayout;
    host->addWidget(m_pageHost, 1);
    host->addWidget(find);
    // The label names the box for screen readers and the keyboard.
    auto *label = new QLabel(ui("主 机   IP:"));
    label->setBuddy(m_pageHost);
    form->addRow(label, host);
    // textEdited fires only on user edits, not on setText. So when showOpenedPage or showFoundHost
    // fills the boxes, nothing is written by that alone.
    for (QLineEdit *edit : {m_pageWidth, m_pageHeight, m_pageHost}) {
        connect(edit, &QLineEdit::textEdited, this, &ProjectPanel::writePageSettings);
        connect(edit, &QLineEdit::returnPressed, this, &ProjectPanel::saveWanted);
    }
    return box;
}

void ProjectPanel::showPageMenu(const QString &page, const QString &clone, const QString &remove,
                                const QPoint &at) {
    if (page.isEmpty())
        return;
    auto *menu = new QMenu(this);
    // The menu deletes itself once closed, so menus do not pile up across right-clicks. The page
    // is captured by value, so each action applies to the page that was clicked.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(clone, this, [this, page] { emit clonePageWanted(page); });
    menu->addAction(remove, this, [this, page] { emit deletePageWanted(page); });
    menu->popup(at);
}

void ProjectPanel::addPage() {
    emit addPageWanted(m_EditPageName->text());
    // A name containing "page" in any letter case is replaced by the next proposal; for example,
    // with 3 pages counted it becomes "Page_4". Other names are left in the box.
    if (m_EditPageName->text().toUpper().contains(QLatin1String("PAGE")))
        m_EditPageName->setText(QStringLiteral("Page_") + QString::number(m_pages->count() + 1));
}

void ProjectPanel::writePageSettings() {
    m_pageCommands.writePageSettings(m_pageWidth->text(), m_pageHeight->text(), m_pageHost->text());
}

void ProjectPanel::showFoundHost(const QString &address) {
    m_pageHost->setText(address);
    // exchange clears the flag as it reads it, so only the first answer after a button press
    // reaches the page. Later answers only fill the box.
    if (std::exchange(m_hostSearchPending, false))
        writePageSettings();
}

void ProjectPanel::commandsTo(ProjectCommands &projects) {
    // Shows the current name at once, then follows every later rename.
    showProjectName(projects.CurrentProjectFolder());
    connect(this, &ProjectPanel::addPageWanted, &projects, &ProjectCommands::AddPage);
    connect(this, &ProjectPanel::clonePageWanted, &projects, &ProjectCommands::clonePage);
    connect(this, &ProjectPanel::deletePageWanted, &projects, &ProjectCommands::deletePage);
    connect(&projects, &ProjectCommands::projectNamed, this, &ProjectPanel::showProjectName);
}

void ProjectPanel::showProjectName(const QString &name) {
    m_projectName->setText(name);
}

void ProjectPanel::showOpenedPage() {
    // The values come from what the loader set up for the page just opened.
    const LoadedPage &page = m_editor.loaded();
    m_pageWidth->setText(QString::number(page.TargetWide));
    m_pageHeight->setText(QString::number(page.TargetHeight));
    m_pageHost->setText(page.TargetHost);
    m_settingsEditor->showElement(0);
}

} // namespace studio
