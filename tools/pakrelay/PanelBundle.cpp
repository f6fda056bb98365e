/*
 * Packs one project of the designer, together with the player and its Lua library from the kit
 * folder, into a ZIP under packages/. write() first checks, in order, the two names, the project
 * folder and its index.ui, backslashes in the project's names, the kit folder's ownership and
 * contents, and then the packages folder. It returns at the first failure with only an error in
 * its Report. Only after every check passes does it build the archive through ZipWriter, filling
 * in the Report's path and file counts once the commit succeeds.
 */
#include "PanelBundle.h"

#include "ProjectContents.h"
#include "ZipWriter.h"
#include "project/PackagingScratch.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The player's and Lua library's file names are given as the macros KIT_PLAYER_FILE and
// KIT_LUA_LIBRARY_FILE.
const QString PlayerFile = QStringLiteral(KIT_PLAYER_FILE);
const QString LuaLibraryFile = QStringLiteral(KIT_LUA_LIBRARY_FILE);
const QString EntryPage = QStringLiteral("index.ui");
const QString ProjectsFolder = QStringLiteral("projects");
const QString PackagesFolder = QStringLiteral("packages");
// The player shows this folder beside itself when given no page.
const QString PlayerProjectFolder = QStringLiteral("sdata");

// Stored as file modes in the archive, so the player unpacks as runnable and the other files as
// readable.
constexpr int ExecutableMode = 0755;
constexpr int FileMode = 0644;
// The player, its Lua library and the README.
constexpr int FilesBesideTheProject = 3;

// A name that stays inside the folder it is looked up in.
bool isPlainName(const QString &name) {
    // Refuses "." and ".." as well as either separator, so a name joined to a folder can neither
    // leave that folder nor reach deeper into it.
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(u'/') && !name.contains(u'\\');
}

// The first name of the project that holds a backslash, which systems that
// divide names by it would unpack as a path, perhaps one that climbs out
// with ".."; empty when there is none.
QString nameWithBackslash(const ProjectContents &project) {
    for (const QString &folder : project.folders) {
        if (folder.contains(u'\\'))
            return folder;
    }
    for (const ProjectFile &file : project.files) {
        if (file.name.contains(u'\\'))
            return file.name;
    }
    return QString();
}

QString withoutExtension(const QString &fileName) {
    // Only the last extension is removed: "demo.apk" gives "demo", "a.b.apk" gives "a.b", and
    // ".apk" gives an empty name that write() refuses.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

QString native(const QString &path) {
    return QDir::toNativeSeparators(path);
}

QByteArray readme(const QString &projectName) {
    return QStringLiteral("%1: a touch-panel project with the player that shows it.\n"
                          "\n"
                          "Start it from the folder that holds %1/ with\n"
                          "\n"
                          "    %1/%2\n"
                          "\n"
                          "The player shows %3/%4 beside itself, full screen; %5 beside it\n"
                          "is the Lua library that the project's scripts run on.\n")
        .arg(projectName, PlayerFile, PlayerProjectFolder, EntryPage, LuaLibraryFile)
        .toUtf8();
}

// Builds a Report with only the error set; the path stays empty and the counts stay 0.
PanelBundle::Report failure(const QString &message) {
    PanelBundle::Report report;
    report.error = message;
    return report;
}

} // namespace

PanelBundle::PanelBundle(const QString &designerFolder, const QString &kitFolder)
    : m_designerFolder(designerFolder), m_kitFolder(kitFolder) {}

PanelBundle::Report PanelBundle::write(const QString &packageName,
                                       const QString &projectName) const {
    if (!isPlainName(projectName))
        return failure(QStringLiteral("'%1' is no project name: it names a folder directly in "
                                      "projects/, without \"/\" or \"\\\", and is not \".\" or "
                                      "\"..\"")
                           .arg(projectName));
    const QString bundleName = withoutExtension(packageName);
    if (!isPlainName(packageName) || bundleName.isEmpty())
        return failure(QStringLiteral("'%1' is no package name: it is a file name such as %2.apk, "
                                      "without \"/\" or \"\\\"")
                           .arg(packageName, projectName));

    const QDir designer(m_designerFolder);
    // The project name has already passed isPlainName, so this path stays directly inside
    // projects/.
    const QString projectFolder = designer.filePath(ProjectsFolder + u'/' + projectName);
    if (!QFileInfo(projectFolder).isDir())
        return failure(QStringLiteral("no project '%1': there is no folder %2")
                           .arg(projectName, native(projectFolder)));
    const ProjectContents project = readProjectContents(projectFolder);
    // Only a file named exactly index.ui counts, the one that becomes sdata/index.ui in the
    // bundle.
    const bool hasEntryPage =
        std::any_of(project.files.cbegin(), project.files.cend(),
                    [](const ProjectFile &file) { return file.name == EntryPage; });
    if (!hasEntryPage)
        return failure(QStringLiteral("project '%1' has no %2, the page the player starts on "
                                      "(looked in %3)")
                           .arg(projectName, EntryPage, native(projectFolder)));

    const QString backslashed = nameWithBackslash(project);
    if (!backslashed.isEmpty())
        return failure(QStringLiteral("project '%1' holds '%2': a name with \"\\\" is a path "
                                      "where the bundle is unpacked, and may lead out of it; "
                                      "rename it")
                           .arg(projectName, backslashed));

    // A kit folder that does not exist passes this check and is then reported as missing by the
    // loop below.
    if (QFileInfo::exists(m_kitFolder) && !packaging::isOwnPrivateFolder(m_kitFolder))
        return failure(QStringLiteral("the packaging kit folder %1 is not yours alone: another "
                                      "user may have put a player there; remove the folder and "
                                      "package again")
                           .arg(native(m_kitFolder)));
    const QDir kit(m_kitFolder);
    for (const QString &part : {PlayerFile, LuaLibraryFile}) {
        if (!QFileInfo(kit.filePath(part)).isFile())
            return failure(QStringLiteral("the packaging kit is missing: there is no %1; the "
                                          "designer unpacks the kit from builder.dll beside "
                                          "itself when it packages a project")
                               .arg(native(kit.filePath(part))));
    }

    const QString packages = designer.filePath(PackagesFolder);
    // mkpath also succeeds when packages/ already exists.
    if (!designer.mkpath(PackagesFolder))
        return failure(QStringLiteral("cannot create the folder %1").arg(native(packages)));

    Report report;
    report.path = QDir(packages).filePath(bundleName + QStringLiteral(".zip"));
    const QString top = projectName + u'/';
    const QString sdata = top + PlayerProjectFolder + u'/';
    ZipWriter zip(report.path);
    // The && chain stops at the first add that fails and leaves ok false; the loops below keep it
    // false and skip every further add.
    bool ok = zip.addFolder(top) &&
              zip.addFile(top + PlayerFile, kit.filePath(PlayerFile), ExecutableMode) &&
              zip.addFile(top + LuaLibraryFile, kit.filePath(LuaLibraryFile), FileMode) &&
              zip.addBytes(top + QStringLiteral("README.txt"), readme(projectName), FileMode) &&
              zip.addFolder(sdata);
    // Each project folder gets an entry of its own under sdata/, ending in "/".
    for (const QString &folder : project.folders)
        ok = ok && zip.addFolder(sdata + folder + u'/');
    for (const ProjectFile &file : project.files)
        ok = ok && zip.addFile(sdata + file.name, file.source, FileMode);
    // commit() is called only when every add succeeded, and the message carries zip.error().
    if (!ok || !zip.commit())
        return failure(QStringLiteral("cannot write %1: %2").arg(native(report.path), zip.error()));

    report.projectFiles = int(project.files.size());
    // Folders are not counted: a project of 5 files gives files 8, adding the player, the Lua
    // library and the README.
    report.files = report.projectFiles + FilesBesideTheProject;
    return report;
}
