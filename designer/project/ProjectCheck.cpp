/*
 * Checks a project folder for what the panels need. It loads every page file in the folder, and
 * for each element of a page a checker looks at the element's pictures, its media, the pages its
 * actions switch to and the code its actions run. Each finding becomes a problem that names the
 * page, the object and the reason. Problems are collected in page-name order, after a problem for
 * a missing entry page when there is one. problemList then turns a list of them into lines for a
 * message box.
 */
#include "ProjectCheck.h"

#include "ActionRules.h"
#include "CodeCheck.h"
#include "base/Messages.h"
#include "page/ElementReader.h"
#include "page/PageDocument.h"
#include "page/PageNames.h"
#include "project/ProjectPaths.h"
#include "protocol/ActionKind.h"

#include <QDir>

namespace studio::projects {

namespace {

namespace names = page::names;
namespace attr = page::names::attr;

const QString entryPage = QStringLiteral("index.ui");

// The attributes whose text the player runs as an action when touched.
constexpr const char *actionAttributes[] = {attr::Task, attr::LocTask, attr::NextUI, attr::onDown};

// The page an action switches to, as the player decides it; empty for other
// actions, and for a switch whose target is only known when it runs.
QString switchTarget(const QString &action) {
    // An action holding "[Val]" gets its target only when it runs, so it cannot be checked against
    // the files.
    if (action.contains(QLatin1String("[Val]")))
        return QString();
    // For a page switch, the whole action text is the page name that is looked up on disk.
    return protocol::actionKindOf(action) == protocol::ActionKind::PageSwitch ? action : QString();
}

class PageChecker {
public:
    PageChecker(const QString &root, const QString &pageName, const page::PageDocument &doc)
        : m_root(root), m_pageName(pageName), m_doc(doc) {}

    QList<ProjectProblem> run() {
        // Element 0 is the page's own settings; every later number is an object of the page.
        for (int xmlId = 0; xmlId < m_doc.childCount(); ++xmlId) {
            const page::ElementReader element(m_doc, xmlId);
            const QString object = objectName(element, xmlId);
            checkPicture(element, object);
            // Pictures of an element's parts are reported under the element's own name.
            for (const page::ElementReader &part : element.parts())
                checkPicture(part, object);
            if (element.name() == QLatin1String(names::Player))
                checkMedia(element, object);
            // Each of the four action attributes is tried both as a switch and as code; an action
            // of any other kind passes both checks without a problem.
            for (const char *attribute : actionAttributes) {
                checkSwitch(element.text(attribute), object);
                checkCode(element.text(attribute), attribute, object);
            }
        }
        return m_problems;
    }

private:
    static QString objectName(const page::ElementReader &element, int xmlId) {
        if (xmlId == 0)
            return QStringLiteral("page settings");
        const QString name = element.text(attr::Name);
        // An unnamed object is named by its element name and number, for example "Button #3" for
        // element 3 named Button.
        return name.isEmpty() ? QStringLiteral("%1 #%2").arg(element.name()).arg(xmlId) : name;
    }

    void checkPicture(const page::ElementReader &element, const QString &object) {
        const QString picture = element.text(attr::src);
        if (!picture.isEmpty() && !project::fileExists(project::picturePath(m_root, picture)))
            add(object, QStringLiteral("the picture res\\%1 is missing").arg(picture));
    }

    void checkMedia(const page::ElementReader &element, const QString &object) {
        const QString media = element.text(attr::url);
        // A name with ":" is an address or a full path, found only where it plays.
        if (!media.isEmpty() && !media.contains(u':') &&
            !project::fileExists(project::mediaPath(m_root, media)))
            add(object, QStringLiteral("the media file media\\%1 is missing").arg(media));
    }

    void checkSwitch(const QString &action, const QString &object) {
        const QString target = switchTarget(action);
        if (!target.isEmpty() && !project::fileExists(project::pagePath(m_root, target)))
            add(object,
                QStringLiteral("switches to the page %1, which does not exist").arg(target));
    }

    // Code is named by its attribute and its line as the code editor shows it.
    void checkCode(const QString &action, const char *attribute, const QString &object) {
        // Only actions of the code kind are checked; editedCode gives the code and whether it is
        // Lua, and the one problem checkCode returns is reported with its line.
        if (protocol::actionKindOf(action) != protocol::ActionKind::Code)
            return;
        const actions::EditedCode edited = actions::editedCode(action);
        const std::optional<code::CodeProblem> problem =
            code::checkCode(edited.code, edited.lua ? code::Language::Lua : code::Language::Line);
        if (problem)
            add(object, ui(messages::code::ProjectProblem)
                            .arg(QLatin1String(attribute))
                            .arg(problem->line)
                            .arg(problem->text));
    }

    void add(const QString &object, const QString &text) {
        m_problems.append({m_pageName, object, text});
    }

    const QString m_root;
    const QString m_pageName;
    const page::PageDocument &m_doc;
    QList<ProjectProblem> m_problems;
};

} // namespace

QString ProjectProblem::toString() const {
    QString where = page;
    if (!object.isEmpty())
        where += QStringLiteral(" \u203A ") + object;
    // Example: page "main.ui", object "OK" and text "t" give "main.ui › OK: t"; with neither page
    // nor object, only the text is left.
    return where.isEmpty() ? text : where + QStringLiteral(": ") + text;
}

QList<ProjectProblem> checkPage(const QString &projectRoot, const QString &pageName,
                                const page::PageDocument &page) {
    return PageChecker(projectRoot, pageName, page).run();
}

QList<ProjectProblem> checkProject(const QString &projectRoot) {
    // The checks run on the path where the app stores the project, while a missing folder is
    // reported by the path as given.
    const QString root = project::appStoredRootPath(projectRoot);
    QList<ProjectProblem> problems;
    if (!QDir(root).exists())
        return {{QString(), QString(),
                 QStringLiteral("the project folder %1 does not exist")
                     .arg(QDir::toNativeSeparators(projectRoot))}};
    // The missing entry page is reported before any page's own problems.
    if (!project::fileExists(project::entryPagePath(root)))
        problems.append({entryPage, QString(),
                         QStringLiteral("the entry page is missing: the panels start on it")});
    const QStringList pages =
        QDir(root).entryList({QStringLiteral("*.ui")}, QDir::Files, QDir::Name);
    for (const QString &pageName : pages) {
        page::PageDocument page;
        // A page that cannot be read reports its loader's reason and is not checked further.
        if (!page.load(root + pageName))
            problems.append({pageName, QString(), page.errorString()});
        else
            problems += checkPage(root, pageName, page);
    }
    return problems;
}

QString problemList(const QList<ProjectProblem> &problems, int maxLines) {
    QStringList lines;
    for (const ProjectProblem &problem : problems.mid(0, maxLines))
        lines.append(problem.toString());
    // Example: 5 problems and maxLines 3 give three lines and "... and 2 more".
    if (problems.size() > maxLines)
        lines.append(QStringLiteral("... and %1 more").arg(problems.size() - maxLines));
    return lines.join(u'\n');
}

} // namespace studio::projects
