#pragma once

#include "project/ProjectFiles.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace studio {

class PageListPanel;
class StudioConfig;
class StudioPaths;

class PageCommands;
class PageEditor;

// What the commands ask the user. The window answers with its dialogs;
// tests answer directly.
struct UserDialogs {
    // Shows a tool's tab in the tools dialog, modally: 1 for "OK", 2 otherwise.
    std::function<int(QWidget *tab)> runTool;
    // The new project tool's answer: a folder to propose it in and a name.
    std::function<std::optional<projects::NewProjectChoice>(const QString &location,
                                                            const QString &proposedName)>
        askNewProject;
    std::function<QString(const QString &proposal)> askPageName;
    std::function<bool(const QString &question)> askYesNo;
    std::function<void(const QString &text)> showMessage;
    std::function<void(const QString &text)> inform;
    // A file to open, of the filter's kinds ("description|patterns|..."
    // pairs); empty when the user cancels.
    std::function<QString(const QString &filter)> askOpenFile;
};

// The parts of the designer that the project commands work with.
struct ProjectParts {
    const StudioPaths &paths;
    StudioConfig &config;
    PageEditor &editor;
    PageListPanel &pageList;
    PageCommands &pageCommands;
    UserDialogs &dialogs;
};

// The commands on projects and page files: new and open project, add,
// clone and delete pages, start the simulator. They keep the project's name
// and the size and controller host that new pages get.
class ProjectCommands : public QObject {
    Q_OBJECT
public:
    explicit ProjectCommands(const ProjectParts &parts, QObject *parent = nullptr);

    QString CurrentProjectFolder() const { return m_CurrentProjectFolder; }
    int PageCount() const { return m_PageCount; }
    // New pages take the size and host of the page opened last.
    void setPageDefaults(const QSize &size, const QString &host);

    void newProject();
    void openProject(const QString &pageFile);
    // The project and page the designer closed on.
    void openLastProject(const QString &lastPath, const QString &lastFile);
    void AddPage(const QString &name);
    void clonePage(const QString &source);
    void deletePage(const QString &page);
    // "启动模拟器(F11)": the player beside the designer shows the page being edited.
    bool startSimulator();
    QString simulatorPath() const;
    // Warns when the designer is installed where it may not write.
    void checkInstallPlace();

signals:
    void projectNamed(const QString &name);
    // A project is open, or the start screen is wanted.
    void projectShown(bool open);
    void statusText(const QString &text);
    // The user opened a project.
    void projectOpened();
    // A page file was added to the open project.
    void pageFilesChanged();

private:
    void nameProject(const QString &name);
    void adoptPageCount();
    projects::NewPage newPageDefaults();

    ProjectParts m_parts;
    QString m_CurrentProjectFolder = QStringLiteral("default");
    QSize m_target{1920, 1080};
    QString m_TargetHost;
    int m_PageCount = 0;
};

} // namespace studio
