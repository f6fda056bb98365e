/*
 * Creates and changes the files of projects on disk: new project folders with their res and media
 * folders, default pictures and copy-list files, new page files written as XML, clones, deletions
 * kept as backups, and the list of editable pages. Each write into a project first asks mayWrite
 * whether that target may be written, and failures go back as text through an optional error
 * pointer by way of fail. CreateProjectFiles drives the others in order: folders, default
 * background, button placeholder, copy list, then the entry page.
 */
#include "ProjectFiles.h"

#include "base/Messages.h"
#include "base/StudioPaths.h"
#include "page/PageDocument.h"
#include "project/ProjectPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace studio::projects {

namespace {

const QString entryPage = QStringLiteral("index.ui");
const QString pageSuffix = QStringLiteral(".ui");

// The error pointer may be null; the result is always false, so callers can return it directly.
bool fail(QString *error, const QString &text) {
    if (error)
        *error = text;
    return false;
}

// Copies over an existing file of that name in the project.
bool copyOver(const QString &projectRoot, const QString &from, const QString &to, QString *error) {
    if (!mayWrite(projectRoot, to, error))
        return false;
    // QFile::copy does not overwrite an existing file, so the old one is removed first.
    QFile::remove(to);
    QFile source(from);
    if (!source.copy(to))
        return fail(error, QStringLiteral("%1 -> %2: %3")
                               .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to),
                                    source.errorString()));
    return true;
}

// Escapes an attribute value for the page file.
QByteArray attribute(const QString &name, const QString &value) {
    QByteArray escaped;
    // Escaping goes byte by byte over the UTF-8 form; bytes of multi-byte characters never equal
    // these ASCII marks and pass unchanged.
    for (const char c : value.toUtf8()) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        // Line breaks and tabs become character references because an XML reader turns raw ones
        // into plain spaces inside an attribute value.
        case '\r':
            escaped += "&#x0D;";
            break;
        case '\n':
            escaped += "&#x0A;";
            break;
        case '\t':
            escaped += "&#x09;";
            break;
        default:
            escaped += c;
        }
    }
    // The leading space lets attributes be appended one after another to an element's name; for
    // example, name Width and value a"b give: Width="a&quot;b".
    return ' ' + name.toUtf8() + "=\"" + escaped + '"';
}

// A name from the copy list or a user must stay inside its folder.
bool staysInside(const QString &relative) {
    // The name is cleaned of "." and ".." steps first, so "res/../x" passes as "x", while "../x"
    // or an absolute path fails.
    const QString clean = QDir::cleanPath(project::toNativeName(relative));
    return !clean.isEmpty() && !QDir::isAbsolutePath(clean) &&
           !clean.startsWith(QLatin1String(".."));
}

} // namespace

bool IsValidPageName(const QString &name) {
    static const QString forbidden = QStringLiteral("\"*/:<>?\\|");
    if (name.isEmpty())
        return false;
    // Any one forbidden character anywhere in the name rejects it.
    for (const QChar c : name) {
        if (forbidden.contains(c))
            return false;
    }
    return true;
}

bool IsValidProjectName(const QString &name) {
    return IsValidPageName(name) && name != QLatin1String(".") && name != QLatin1String("..");
}

QString pageFileName(const QString &name) {
    // Example: "main" becomes "main.ui", while "main.ui.old" stays as it is because it already
    // holds ".ui".
    return name.contains(pageSuffix) ? name : name + pageSuffix;
}

QString cloneProposal(const QString &pageFileName) {
    // The name is cut at its last ".ui": "main.ui" gives the prefix plus "main", and a name
    // without ".ui" gives the prefix alone.
    const qsizetype suffix = pageFileName.lastIndexOf(pageSuffix);
    return QString::fromUtf8(messages::ClonePrefix) +
           (suffix < 0 ? QString() : pageFileName.left(suffix));
}

QStringList pageFiles(const QString &projectRoot) {
    QStringList pages;
    const QDir folder(projectRoot);
    const QFileInfoList files = folder.entryInfoList(
        {QStringLiteral("*.ui")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &file : files) {
        // A page marked read-only is left alone, whoever runs the designer.
        if (file.permission(QFile::WriteOwner) && !file.isHidden())
            pages.append(file.fileName());
    }
    // The entry page, when present, is moved to the front; the others keep their name order.
    if (pages.removeOne(entryPage))
        pages.prepend(entryPage);
    return pages;
}

int nextPageTag(int &PageCount, int pagesInList) {
    // Example: with PageCount 1000 and 5 pages listed, the counter restarts at 6 and 7 is
    // returned; with PageCount 3, 4 is returned. The caller's counter is updated through the
    // reference.
    if (PageCount > 999)
        PageCount = pagesInList + 1;
    return ++PageCount;
}

QString defaultBackground(const StudioPaths &paths, const QSize &pageSize) {
    // Example: a 1280 by 800 page first looks for BG_1280x800.jpg in the background folder.
    const QString sized =
        paths.backgroundFolder() +
        QStringLiteral("BG_%1x%2.jpg").arg(pageSize.width()).arg(pageSize.height());
    if (QFileInfo(sized).isFile())
        return sized;
    const QString undefined = paths.backgroundFolder() + QStringLiteral("undefinedBG.jpg");
    return QFileInfo(undefined).isFile() ? undefined : QString();
}

bool copyDefaultBackground(const StudioPaths &paths, const QSize &pageSize,
                           const QString &projectRoot, QString *error) {
    const QString background = defaultBackground(paths, pageSize);
    // Having no default background is not a failure; nothing is copied.
    if (background.isEmpty())
        return true;
    return copyOver(projectRoot, background,
                    project::picturePath(projectRoot, QFileInfo(background).fileName()), error);
}

bool CreatePageFile(const QString &folder, const QString &fileName, const NewPage &page,
                    QString *error) {
    const QString path = folder + fileName;
    // An existing page is left untouched and counts as success.
    if (QFileInfo::exists(path))
        return true;
    QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data";
    text += attribute(QStringLiteral("copyright"), QStringLiteral("Varnex Studio page"));
    text += attribute(QStringLiteral("Company"), QStringLiteral("Varnex Technology Co.,Ltd"));
    text += attribute(QStringLiteral("Version"), QStringLiteral("2.2"));
    text += ">\n  <setting";
    text += attribute(QStringLiteral("BG.Alpha"), QStringLiteral("100"));
    text += attribute(QStringLiteral("count"), QStringLiteral("1"));
    text += attribute(QStringLiteral("Width"), QString::number(page.size.width()));
    text += attribute(QStringLiteral("Height"), QString::number(page.size.height()));
    text += attribute(QStringLiteral("Stretch"), QStringLiteral("True"));
    text += attribute(QStringLiteral("BuildSDK"), QStringLiteral("V6.5.1.Q1"));
    // User data comes after the fixed settings and before host, background, tag and date.
    for (const auto &[key, value] : page.userData) {
        // A key that cannot be an attribute name would make the page unreadable.
        static const QRegularExpression xmlName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
        if (xmlName.match(key).hasMatch())
            text += attribute(key, value);
    }
    text += attribute(QStringLiteral("Host"),
                      page.host.isEmpty() ? QStringLiteral("192.168.20.1") : page.host);
    text += attribute(QStringLiteral("src"), page.background);
    text += attribute(QStringLiteral("tag"), QString::number(page.tag));
    text += attribute(QStringLiteral("date"), page.date);
    text += "/>\n</data>\n";

    // The whole text is built before the write check, and QSaveFile replaces the file only on
    // commit, so a failed write leaves no half-written page.
    if (!mayWrite(folder, path, error))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return fail(error, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                        file.errorString()));
    return true;
}

QList<QPair<QString, QString>> readCopyList(const QByteArray &text) {
    QList<QPair<QString, QString>> entries;
    // Lines are split on line feeds with carriage returns dropped, so both line-end styles read
    // alike. Only the first bar splits a line, and both halves are trimmed: "a.png | res\a.png"
    // gives ("a.png", "res\a.png").
    for (const QString &rawLine : QString::fromUtf8(text).split(u'\n')) {
        const QString line = QString(rawLine).remove(u'\r');
        const qsizetype bar = line.indexOf(u'|');
        if (bar < 0)
            continue;
        entries.append({line.left(bar).trimmed(), line.mid(bar + 1).trimmed()});
    }
    return entries;
}

bool CreateProjectFiles(const StudioPaths &paths, const QString &root, const QString &name,
                        const NewPage &indexPage, QString *error) {
    if (!QDir().mkpath(root))
        return fail(error, QDir::toNativeSeparators(root) + QStringLiteral(": cannot be created"));
    QList<QPair<QString, QString>> copyList;
    // A missing or unreadable copy list only means that nothing extra is copied.
    if (QFile list(paths.newProjectFiles()); list.open(QIODevice::ReadOnly))
        copyList = readCopyList(list.readAll());

    const QString folder = project::appStoredRootPath(root + name);
    // Existence is tested on root + name, while the work happens in the stored folder. An existing
    // project skips all setup and only gets an entry page if it lacks one.
    if (!QFileInfo::exists(root + name)) {
        const QDir dir(folder);
        if (!QDir().mkpath(folder) || !dir.mkpath(QStringLiteral("res")) ||
            !dir.mkpath(QStringLiteral("media")))
            return fail(error,
                        QDir::toNativeSeparators(folder) + QStringLiteral(": cannot be created"));
        if (!copyDefaultBackground(paths, indexPage.size, folder, error))
            return false;
        if (QFileInfo(paths.undefinedButton()).isFile() &&
            !copyOver(folder, paths.undefinedButton(),
                      project::picturePath(folder, QStringLiteral("undefined.png")), error))
            return false;
        for (const auto &[source, destination] : copyList) {
            const QString from = paths.fromStored(source);
            // A listed source that is not a file is skipped. A destination outside the project
            // stops the whole creation, and what was copied so far stays.
            if (!QFileInfo(from).isFile())
                continue;
            if (!staysInside(destination))
                return fail(error,
                            destination + QStringLiteral(": not a place inside the project"));
            if (!copyOver(folder, from, folder + project::toNativeName(destination), error))
                return false;
        }
    }
    return CreatePageFile(folder, entryPage, indexPage, error);
}

bool copyTree(const QString &from, const QString &to, QString *error) {
    // Made first, so that every file is written inside it.
    if (!QDir().mkpath(to))
        return fail(error, QDir::toNativeSeparators(to) + QStringLiteral(": cannot be created"));
    const QDir source(from);
    // Hidden files are copied too. Folders come into being only as the parents of files, so an
    // empty folder is not copied.
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(file));
        if (!mayWrite(to, target, error))
            return false;
        // Each file's parent folder is made because the iterator may reach a file in a subfolder
        // that does not exist yet below the target.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return fail(error,
                        QDir::toNativeSeparators(target) + QStringLiteral(": cannot be created"));
        if (!copyOver(to, file, target, error))
            return false;
    }
    return true;
}

bool clonePage(const QString &projectRoot, const QString &source, const QString &target,
               QString *error) {
    // The name is tested against the project root, so a taken name fails before anything is
    // written.
    if (QFileInfo::exists(projectRoot + target))
        return fail(error, target + QString::fromUtf8(messages::FileExists));
    if (!staysInside(target))
        return fail(error, target + QStringLiteral(": not a place inside the project"));
    return copyOver(projectRoot, projectRoot + source, projectRoot + target, error);
}

bool deletePage(const QString &projectRoot, const QString &page, QString *error) {
    const QFileInfo info(projectRoot + page);
    // Example: "main.ui" becomes "main.bak" in the same folder.
    const QString backup =
        info.path() + QDir::separator() + info.completeBaseName() + QStringLiteral(".bak");
    // QFile::rename does not replace an existing file, so an older backup is removed first.
    QFile::remove(backup);
    QFile file(info.filePath());
    if (!file.rename(backup))
        return fail(error, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(info.filePath()),
                                                        file.errorString()));
    return true;
}

} // namespace studio::projects
