#pragma once

#include <QList>
#include <QString>

namespace page {
class PageDocument;
}

// What a project needs before it goes to the panels: an entry page, pages
// that can be read, the pictures and media files they name, and the pages
// they switch to. Checked on the files as they are on disk.
namespace studio::projects {

struct ProjectProblem {
    // Empty for the project as a whole.
    QString page;
    // The object's name, or its kind and number when it has none; empty for
    // the page as a whole.
    QString object;
    QString text;

    // "page › object: text", leaving out what is empty.
    QString toString() const;
};

// Every problem of the project folder, page by page in name order.
QList<ProjectProblem> checkProject(const QString &projectRoot);
// The problems of one page read from the project folder; `pageName` is how
// the page is named in them.
QList<ProjectProblem> checkPage(const QString &projectRoot, const QString &pageName,
                                const page::PageDocument &page);

// The problems as lines for a message box, at most `maxLines` of them and a
// line saying how many more there are.
QString problemList(const QList<ProjectProblem> &problems, int maxLines);

} // namespace studio::projects
