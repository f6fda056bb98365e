#include "StagedProject.h"

#include "DownloadMessages.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

QString withoutTrailingDelimiter(const QString &folder) {
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

fs::path pathOf(const QString &name) {
    return fs::path(name.toStdU16String());
}

// Links count as they are, whatever they point to.
bool isThere(const fs::path &path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

QString text(const char *utf8) {
    return QString::fromUtf8(utf8);
}

QString notReplaced(const std::error_code &error) {
    return text(messages::DownloadNotReplaced) + QString::fromStdString(error.message());
}

// Where a copy cannot be afforded, a second name for the same file does as
// well: nothing writes to these files before the previous project is gone.
void linkOrCopy(const fs::path &from, const fs::path &to, std::error_code &error) {
    fs::create_hard_link(from, to, error);
    if (error)
        fs::copy_file(from, to, error);
}

} // namespace

StagedProject::StagedProject(const QString &projectFolder)
    : m_project(withoutTrailingDelimiter(projectFolder)),
      m_staging(m_project + QStringLiteral(".part")),
      m_previous(m_project + QStringLiteral(".old")) {}

StagedProject::~StagedProject() {
    if (!m_replaced) {
        std::error_code ignored;
        fs::remove_all(pathOf(m_staging), ignored);
    }
}

void StagedProject::recover(const QString &projectFolder) {
    const QString project = withoutTrailingDelimiter(projectFolder);
    const fs::path previous = pathOf(project + QStringLiteral(".old"));
    std::error_code ignored;
    if (isThere(previous)) {
        if (isThere(pathOf(project)))
            fs::remove_all(previous, ignored);
        else
            fs::rename(previous, pathOf(project), ignored);
    }
    fs::remove_all(pathOf(project + QStringLiteral(".part")), ignored);
}

QString StagedProject::prepare() {
    recover(m_project);
    std::error_code error;
    if (isThere(pathOf(m_staging)) || !fs::create_directories(pathOf(m_staging), error))
        return text(messages::DownloadFolderFailed) + m_staging;
    return QString();
}

QString StagedProject::replaceProject(const std::function<bool()> &stopRequested) {
    const fs::path project = pathOf(m_project);
    const fs::path previous = pathOf(m_previous);
    const bool hadProject = isThere(project);
    if (hadProject) {
        const QString failure = addPreviousFiles(stopRequested);
        if (!failure.isEmpty())
            return failure;
    }
    std::error_code error;
    if (hadProject) {
        fs::rename(project, previous, error);
        if (error)
            return notReplaced(error);
    }
    fs::rename(pathOf(m_staging), project, error);
    if (error) {
        std::error_code ignored;
        if (hadProject)
            fs::rename(previous, project, ignored);
        return notReplaced(error);
    }
    m_replaced = true;
    // Should this fail, the next recovery removes what is left.
    fs::remove_all(previous, error);
    return QString();
}

QString StagedProject::addPreviousFiles(const std::function<bool()> &stopRequested) const {
    const fs::path project = pathOf(m_project);
    const fs::path staging = pathOf(m_staging);
    std::error_code error;
    for (fs::recursive_directory_iterator entry(project, error), end; !error && entry != end;
         entry.increment(error)) {
        if (stopRequested())
            return text(messages::DownloadStopped);
        const fs::path target = staging / entry->path().lexically_relative(project);
        const bool isLink = entry->is_symlink(error);
        const bool isFolder = !isLink && entry->is_directory(error);
        if (isThere(target)) {
            // What the download brought stays; a folder it brought still
            // takes the previous files it lacks.
            if (!isFolder || !fs::is_directory(fs::symlink_status(target, error)))
                entry.disable_recursion_pending();
            continue;
        }
        if (isLink)
            fs::copy_symlink(entry->path(), target, error);
        else if (isFolder)
            fs::create_directory(target, error);
        else if (entry->is_regular_file(error))
            linkOrCopy(entry->path(), target, error);
    }
    return error ? notReplaced(error) : QString();
}
