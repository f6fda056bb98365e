/*
 * Carries out the project and page-file commands against the editor, page list, config and dialogs
 * bundled in ProjectParts. A command usually closes the open page, changes files through the
 * projects helpers, and reopens a page. It then signals the window whether a project is showing.
 * The object also keeps the project's name, the size and host given to new pages, and a page
 * counter. That counter is taken from the config and the page list after an open, and
 * newPageDefaults uses it when tagging a new page.
 */
#include "ProjectCommands.h"

#include "PageCommands.h"
#include "PageEditor.h"
#include "PageListPanel.h"
#include "base/Messages.h"
#include "base/StudioConfig.h"
#include "base/StudioPaths.h"
#include "project/ProjectPaths.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>

namespace studio {

namespace msg = studio::messages;

namespace {

// New projects open on this page. It is also the page used when another page cannot be opened or
// no last file was recorded.
const QString entryPage = QStringLiteral("index.ui");

// The last name of a folder given with its delimiter.
QString lastComponent(const QString &folder) {
    QString path = QDir::fromNativeSeparators(folder);
    while (path.endsWith(u'/'))
        path.chop(1);
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

ProjectCommands::ProjectCommands(const ProjectParts &parts, QObject *parent)
    : QObject(parent), m_parts(parts) {}

void ProjectCommands::setPageDefaults(const QSize &size, const QString &host) {
    m_target = size;
    m_TargetHost = host;
}

void ProjectCommands::nameProject(const QString &name) {
    m_CurrentProjectFolder = name;
    emit projectNamed(name);
}

// Gathers what a new page file starts with: the kept size and host, the background the page
// commands used last, the configured user data, a tag built from the counter and the page list,
// and a creation stamp.
projects::NewPage ProjectCommands::newPageDefaults() {
    projects::NewPage page;
    page.size = m_target;
    page.host = m_TargetHost;
    page.background = m_parts.pageCommands.LastBG_URL();
    page.userData = m_parts.config.UI_XML_UserData();
    page.tag = projects::nextPageTag(m_PageCount, m_parts.pageList.count());
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    // The stamp is the short local date and the long local time, joined by a space and both
    // formatted in the default locale.
    page.date = locale.toString(now.date(), QLocale::ShortFormat) + u' ' +
                locale.toString(now.time(), QLocale::LongFormat);
    return page;
}

void ProjectCommands::newProject() {
    // The proposed name is "Project-" followed by today's date as yyyyMMdd. An empty optional
    // means the user cancelled, and then only the final signal runs.
    const std::optional<projects::NewProjectChoice> chosen = m_parts.dialogs.askNewProject(
        m_parts.paths.projectsFolder(),
        QStringLiteral("Project-") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    if (chosen) {
        const projects::NewProjectChoice &choice = *chosen;
        m_parts.editor.CloseProject();
        bool ok = false;
        // A width or height that is not a number falls back to 1920 or 1080, and each side is then
        // held within 1..8192. For example, "abc" by "10000" becomes 1920 by 8192, and "0" becomes
        // 1.
        const int width = choice.width.toInt(&ok);
        m_target.setWidth(ok ? width : 1920);
        const int height = choice.height.toInt(&ok);
        m_target.setHeight(ok ? height : 1080);
        m_target = m_target.boundedTo(QSize(8192, 8192)).expandedTo(QSize(1, 1));
        // Size, host and name are kept even when the name is found invalid below, so later pages
        // still receive them.
        m_TargetHost = choice.host;
        nameProject(choice.name);
        const QString location = project::appStoredRootPath(choice.location);
        QString error;
        if (!projects::IsValidProjectName(choice.name)) {
            m_parts.dialogs.showMessage(ui(msg::InvalidProjectName).arg(choice.name));
        } else {
            // This message only informs, and creation is still attempted afterwards.
            if (QFileInfo::exists(location + choice.name))
                m_parts.dialogs.showMessage(ui(msg::ProjectExists).arg(choice.name));
            const QString root = location + choice.name + QDir::separator();
            // The template folder is copied into the new project only after its files were
            // created, and only when the given path is an existing folder. Either failure shows
            // the error text the helper wrote.
            if (!projects::CreateProjectFiles(m_parts.paths, location, choice.name,
                                              newPageDefaults(), &error) ||
                (!choice.TemplFolderPath.isEmpty() && QFileInfo(choice.TemplFolderPath).isDir() &&
                 !projects::copyTree(choice.TemplFolderPath, root, &error))) {
                m_parts.dialogs.showMessage(error);
            } else {
                m_parts.editor.OpenPage(root, entryPage);
            }
        }
    }
    // Emitted on every path, cancel included, with whether the editor ended up holding a page.
    emit projectShown(m_parts.editor.isOpen());
}

void ProjectCommands::openProject(const QString &pageFile) {
    // An empty path means no file was chosen, and the open project then stays as it is.
    if (!pageFile.isEmpty()) {
        m_parts.editor.CloseProject();
        const QFileInfo file(pageFile);
        const QString root = project::appStoredRootPath(file.absolutePath());
        nameProject(lastComponent(root));
        m_parts.editor.OpenPage(root, file.fileName());
        // The counter is taken after OpenPage, from the config's count and the page list's count
        // at that point.
        adoptPageCount();
        if (m_parts.editor.isOpen())
            emit projectOpened();
    }
    emit projectShown(m_parts.editor.isOpen());
}

void ProjectCommands::openLastProject(const QString &lastPath, const QString &lastFile) {
    const QString root = project::appStoredRootPath(lastPath);
    nameProject(lastComponent(root));
    // Falls back to the entry page when no last file was recorded.
    const bool opened = m_parts.editor.OpenPage(root, lastFile.isEmpty() ? entryPage : lastFile);
    adoptPageCount();
    emit projectShown(opened);
}

void ProjectCommands::adoptPageCount() {
    m_PageCount = pageCountAfterOpen(m_parts.config.PageCount(), m_parts.pageList.count());
}

void ProjectCommands::checkInstallPlace() {
    const QString executable = QDir::toNativeSeparators(m_parts.paths.appPath());
    const QString documents = QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Warns only for a path on drive C that lies outside the user's Documents folder. The message
    // ends with that folder.
    if (executable.contains(QLatin1String("C:\\")) && !executable.contains(documents))
        m_parts.dialogs.showMessage(ui(msg::InstalledOnC) + documents);
}

void ProjectCommands::AddPage(const QString &name) {
    if (!projects::IsValidPageName(name)) {
        m_parts.dialogs.showMessage(ui(msg::InvalidPageName).arg(name));
        return;
    }
    const QString root = m_parts.editor.ProjectRootPath();
    // No page is added unless a project is open and its root is known.
    if (root.isEmpty() || !m_parts.editor.isOpen())
        return;
    // The open page is saved first, because it is closed below before the new page is opened.
    m_parts.editor.SavePage();
    const QString fileName = projects::pageFileName(name);
    QString error;
    // The default background for the kept size is copied before the page file is written. If
    // either step fails, the command returns before closing, so the open page stays as it was.
    if (!projects::copyDefaultBackground(m_parts.paths, m_target, root, &error) ||
        !projects::CreatePageFile(root, fileName, newPageDefaults(), &error)) {
        m_parts.dialogs.showMessage(error);
        return;
    }
    m_parts.editor.CloseProject();
    // If the new page cannot be opened, the entry page is shown instead.
    if (!m_parts.editor.OpenPage(root, fileName))
        m_parts.editor.OpenPage(root, entryPage);
    emit pageFilesChanged();
}

void ProjectCommands::clonePage(const QString &source) {
    if (source.isEmpty() || !m_parts.editor.isOpen())
        return;
    // The name the user gives is turned into a file name. The proposal shown is derived from the
    // source page.
    const QString answer =
        projects::pageFileName(m_parts.dialogs.askPageName(projects::cloneProposal(source)));
    m_parts.editor.SavePage();
    QString error;
    if (!projects::clonePage(m_parts.editor.ProjectRootPath(), source, answer, &error))
        m_parts.dialogs.showMessage(error);
    // The list is refreshed even when cloning failed, and the current page stays marked.
    m_parts.pageList.RefreshPageList(m_parts.editor.ProjectRootPath(),
                                     m_parts.editor.CurrentUIfilename(),
                                     m_parts.paths.defaultThumbnail());
}

void ProjectCommands::deletePage(const QString &page) {
    if (page.isEmpty() || !m_parts.editor.isOpen())
        return;
    // Deleting the entry page brings a warning before the confirmation and a notice after it.
    // Answering no ends the command with nothing changed.
    const bool entry = page == entryPage;
    if (entry)
        m_parts.dialogs.showMessage(ui(msg::IndexRequired));
    if (!m_parts.dialogs.askYesNo(ui(msg::ConfirmDeletePage).arg(page)))
        return;
    if (entry)
        m_parts.dialogs.showMessage(ui(msg::IndexDeleted));
    // Root and current page are read before CloseProject, because the reopen below needs them.
    const QString root = m_parts.editor.ProjectRootPath();
    const QString current = m_parts.editor.CurrentUIfilename();
    m_parts.editor.CloseProject();
    QString error;
    if (!projects::deletePage(root, page, &error))
        m_parts.dialogs.showMessage(error);
    m_parts.pageList.RefreshPageList(root, QString(), m_parts.paths.defaultThumbnail());
    // The entry page is reopened first. Only if that fails, and the deleted page was neither the
    // entry page nor the one open, does the previously open page come back.
    if (!m_parts.editor.OpenPage(root, entryPage) && !entry && page != current)
        m_parts.editor.OpenPage(root, current);
    emit projectShown(m_parts.editor.isOpen());
}

bool ProjectCommands::startSimulator() {
    // Without an open page there is nothing to show, so it returns false with no status text.
    if (!m_parts.editor.isOpen())
        return false;
    // The page path is one argument, spaces and all.
    const bool started = QProcess::startDetached(simulatorPath(), {m_parts.editor.pagePath()});
    // On failure, the status text names the simulator path the designer looked for, in native
    // separators.
    if (!started)
        emit statusText(ui(msg::NoSimulator).arg(QDir::toNativeSeparators(simulatorPath())));
    return started;
}

QString ProjectCommands::simulatorPath() const {
#ifdef Q_OS_WIN
    // appPath is used as a prefix with no separator added, so it must end with one. The file name
    // differs only by the .exe suffix on Windows.
    return m_parts.paths.appPath() + QStringLiteral("panelo.exe");
#else
    return m_parts.paths.appPath() + QStringLiteral("panelo");
#endif
}

} // namespace studio
