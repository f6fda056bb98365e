/*
 * Runs library export and import as chains of Steps queued on the event loop. run records the open
 * page's path and sets m_running, and next takes the steps one at a time. A false from any step
 * drops the remaining steps and emits finished. Both commands first rebuild their work folder,
 * then a last step checks samePage before going on. stop removes the work folder and emits message
 * with the reason. An import draws a preview that m_confirmImport may refuse before any picture is
 * copied and ObjectAdder adds the elements.
 */
#include "LibraryCommands.h"

#include "GroupPlacement.h"
#include "ObjectAdder.h"
#include "PageEditor.h"
#include "base/Messages.h"
#include "project/LibraryPackage.h"
#include "project/PackageReader.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace msg = studio::messages::library;

namespace studio {

namespace {
constexpr QSize PreviewBox(480, 320);
} // namespace

LibraryCommands::LibraryCommands(PageEditor &editor, ObjectAdder &adder,
                                 const QString &exportFolder, const QString &importFolder,
                                 int pauseMs, QObject *parent)
    : QObject(parent), m_editor(editor), m_adder(adder), m_exportFolder(exportFolder),
      m_importFolder(importFolder), m_pauseMs(pauseMs) {}

QString LibraryCommands::proposedName() {
    // The date, written as yyyy_MM_dd, fills the lowest placeholder of the message.
    return ui(msg::ProposedName).arg(QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")));
}

void LibraryCommands::exportSelected(const QList<int> &selection, int lastSelected,
                                     const AskPackagePath &ask) {
    // While a command runs or no page is open, the call does nothing, not even a status text.
    if (m_running || !m_editor.isOpen())
        return;
    emit statusText(ui(msg::Collecting));
    exportCollected(library::collectSelected(m_editor.document(), selection, lastSelected), ask);
}

void LibraryCommands::exportAll(const AskPackagePath &ask) {
    if (m_running || !m_editor.isOpen())
        return;
    emit statusText(ui(msg::Collecting));
    exportCollected(library::collectAll(m_editor.document()), ask);
}

void LibraryCommands::exportCollected(const QString &collected, const AskPackagePath &ask) {
    // Nothing worth exporting ends here, before run, so m_running never becomes true and finished
    // is not emitted.
    if (!library::worthExporting(collected))
        return;
    const QByteArray document = library::wrapDocument(collected);
    page::PageDocument parsed;
    // The wrapped document is parsed back to check that it reads and holds at least one element,
    // and to list its pictures.
    if (!parsed.loadFromText(QString::fromUtf8(document), QString()) || parsed.childCount() == 0)
        return;
    const QStringList pictures = library::picturesOf(parsed);
    emit statusText(ui(msg::Exporting));
    // The steps are: remove the folder without a pause, make it after a pause, then finish after
    // another pause.
    run(rebuilding(m_exportFolder) << Step{true, [this, document, pictures, ask] {
                                               return finishExport(document, pictures, ask);
                                           }});
}

bool LibraryCommands::finishExport(const QByteArray &document, const QStringList &pictures,
                                   const AskPackagePath &ask) {
    QString error;
    // Another page opened during the pauses ends the command quietly, with no message, and the
    // work folder is left as it is.
    if (!samePage())
        return false;
    if (!library::gatherPictures(pictures, m_editor.ProjectRootPath(), m_exportFolder, &error))
        return stop(error, m_exportFolder);
    emit statusText(ui(msg::Saving));
    if (!library::saveDocument(document, m_exportFolder, &error))
        return stop(error, m_exportFolder);
    const QString packagePath = ask(proposedName());
    // An empty path means the user cancelled. The saved folder stays, and Exported is still shown.
    if (!packagePath.isEmpty() && !library::writePackage(m_exportFolder, packagePath, &error))
        return stop(error, QString());
    emit statusText(ui(msg::Exported));
    return true;
}

void LibraryCommands::importPackage(const QString &packagePath) {
    if (m_running || !m_editor.isOpen() || !QFileInfo(packagePath).isFile())
        return;
    m_editor.SavePage();
    emit statusText(ui(msg::Importing));
    run(rebuilding(m_importFolder)
        << Step{true, [this, packagePath] { return finishImport(packagePath); }});
}

bool LibraryCommands::finishImport(const QString &packagePath) {
    if (!samePage())
        return false;
    QString error;
    if (!library::unpackPackage(packagePath, m_importFolder, &error))
        return stop(error, m_importFolder);
    page::PageDocument package;
    switch (library::readDocument(m_importFolder, packagePath, package, &error)) {
    case library::DocumentRead::Missing:
        // The short text goes to the status bar, and the longer one, with the path, goes to the
        // message box.
        emit statusText(ui(msg::ImportInvalid));
        // The box names the file, which the status bar has no room for.
        return stop(ui(msg::ImportInvalid) + u'\n' + QDir::toNativeSeparators(packagePath),
                    m_importFolder);
    case library::DocumentRead::Refused:
        return stop(error, m_importFolder);
    case library::DocumentRead::Read:
        break;
    }
    emit statusText(ui(msg::ImportStarted));
    QList<library::PictureCopy> plan;
    if (!library::planPictures(package, m_importFolder, m_editor.ProjectRootPath(), &plan, &error))
        return stop(error, m_importFolder);
    // A refused preview removes the work folder directly instead of through stop, so no message
    // box appears, only the status text.
    if (m_confirmImport && !m_confirmImport(previewOf(package, plan))) {
        QDir(m_importFolder).removeRecursively();
        emit statusText(ui(msg::ImportCancelled));
        return false;
    }
    // Pictures are copied into the project only after the confirmation.
    if (!library::copyPictures(plan, m_editor.ProjectRootPath(), &error))
        return stop(error, m_importFolder);
    // addLibrary keeps the elements' names and places as they are in the package.
    m_adder.addLibrary(package);
    emit statusText(ui(msg::Imported));
    // The replaced pictures are listed one per line.
    if (const QStringList replaced = library::replacedPictures(plan); !replaced.isEmpty())
        emit message(ui(msg::PicturesReplaced).arg(replaced.join(u'\n')));
    return true;
}

LibraryCommands::ImportPreview
LibraryCommands::previewOf(const page::PageDocument &package,
                           const QList<library::PictureCopy> &plan) const {
    const LoadedPage &page = m_editor.loaded();
    const QString pictures = QDir(m_importFolder).filePath(library::pictureFolderName());
    // Drawn on the open page's target size, scaled to fit 480×320.
    return {drawGroup(package, QSize(page.TargetWide, page.TargetHeight), pictures, PreviewBox),
            package.childCount(), library::replacedPictures(plan)};
}

QList<LibraryCommands::Step> LibraryCommands::rebuilding(const QString &workFolder) {
    // If removing the old folder fails, the reason is shown with an empty work folder, so nothing
    // further is deleted.
    return {{false,
             [this, workFolder] {
                 QString error;
                 return library::removeWorkFolder(workFolder, &error) || stop(error, QString());
             }},
            {true, [this, workFolder] {
                 QString error;
                 if (!library::makeWorkFolder(workFolder, &error))
                     return stop(error, workFolder);
                 emit statusText(ui(msg::MakingFolders));
                 return true;
             }}};
}

bool LibraryCommands::stop(const QString &why, const QString &workFolder) {
    // An empty workFolder removes nothing.
    if (!workFolder.isEmpty())
        QDir(workFolder).removeRecursively();
    emit message(why);
    return false;
}

bool LibraryCommands::samePage() const {
    // Compares against the path run recorded when the command began.
    return m_editor.isOpen() && m_editor.pagePath() == m_pagePath;
}

void LibraryCommands::run(QList<Step> steps) {
    m_running = true;
    m_pagePath = m_editor.pagePath();
    next(std::move(steps));
}

void LibraryCommands::next(QList<Step> steps) {
    if (steps.isEmpty()) {
        m_running = false;
        emit finished();
        return;
    }
    const Step step = steps.takeFirst();
    // Even without a pause the status text is painted before the work goes on.
    QTimer::singleShot(step.pausesFirst ? m_pauseMs : 0, this, [this, step, steps] {
        if (step.work())
            next(steps);
        else
            next({});
    });
}

} // namespace studio
