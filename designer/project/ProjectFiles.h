#pragma once

#include "base/ProjectWrites.h"

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>

// The files of projects: new projects and pages, clones and deletions, and
// the page list. Every failure is returned as a text for the user.
namespace studio {
class StudioPaths;
} // namespace studio

namespace studio::projects {

// What the user chose in the New Project tool.
struct NewProjectChoice {
    QString name;
    QString location;
    QString host;
    QString width;
    QString height;
    // The chosen template's folder, or empty.
    QString TemplFolderPath;
};

// Not empty and none of  " * / : < > ? \ |
bool IsValidPageName(const QString &name);
// A page name that is also a folder of its own, not "." or "..".
bool IsValidProjectName(const QString &name);
// The name as a page file name: ".ui" is appended unless it holds ".ui" anywhere.
QString pageFileName(const QString &name);
// "Clone_" + the page name up to its last ".ui".
QString cloneProposal(const QString &pageFileName);

// The page files of a project folder that can be edited (regular files not marked read-only
// files ending ".ui"), sorted by name, `index.ui` first.
QStringList pageFiles(const QString &projectRoot);

// The running page number that tags new pages. Above 999 it starts again
// after the pages listed.
int nextPageTag(int &PageCount, int pagesInList);

// What a new page is made of besides its folder and name.
struct NewPage {
    QSize size{1920, 1080};
    QString host;
    // The background picture chosen last in this run, or empty.
    QString background;
    int tag = 0;
    QList<QPair<QString, QString>> userData;
    QString date;
};

// The default background of a page size: "BG_<W>x<H>.jpg" of the designer's
// backgrounds, else "undefinedBG.jpg"; empty when neither exists.
QString defaultBackground(const StudioPaths &paths, const QSize &pageSize);
// Copies the default background into the project's res folder.
bool copyDefaultBackground(const StudioPaths &paths, const QSize &pageSize,
                           const QString &projectRoot, QString *error);

// Writes folder + fileName unless it exists. False with a reason when it
// cannot be written.
bool CreatePageFile(const QString &folder, const QString &fileName, const NewPage &page,
                    QString *error);

// The copy list for new projects: source (below the designer's folder) and
// destination (below the project folder). Lines without "|" copy nothing.
QList<QPair<QString, QString>> readCopyList(const QByteArray &text);

// Creates root + name with res, media, the default background, the button
// placeholder and the copy list, then its index.ui when it has none. False
// with the reason when a step fails; what was made stays.
bool CreateProjectFiles(const StudioPaths &paths, const QString &root, const QString &name,
                        const NewPage &indexPage, QString *error);

// Copies a whole folder tree over another, overwriting files of the same names.
bool copyTree(const QString &from, const QString &to, QString *error);

// Copies a page byte for byte under a new name; false when the name is taken
// (`error` then ends " file exists") or the copy fails.
bool clonePage(const QString &projectRoot, const QString &source, const QString &target,
               QString *error);
// Renames the page to its ".bak" name, replacing an older backup.
bool deletePage(const QString &projectRoot, const QString &page, QString *error);

} // namespace studio::projects
