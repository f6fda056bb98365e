// Library packages, which users mail each other: any bytes as a package file
// are unpacked into a work folder and read as a library, and the pictures it
// brings are planned into a project. Nothing may land outside the work
// folder, every unpacked file must be the document or a picture, and a
// library read must hold page objects with plain picture names only.
#include "FuzzInput.h"
#include "NoNetwork.h"
#include "TempFolder.h"

#include "page/PageDocument.h"
#include "project/LibraryPackage.h"
#include "project/PackageReader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Small limits, so that a run spends its time on names and structure.
const studio::library::PackageLimits limits{64, 64 * 1024, 256 * 1024, 64 * 1024};

// Every file below the folder is the document or lies in the picture folder,
// and none is a link.
void checkUnpacked(const QString &workFolder) {
    const QDir root(workFolder);
    QDirIterator files(workFolder,
                       QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        const QString name = root.relativeFilePath(file.filePath());
        if (file.isSymLink() || name.startsWith(QLatin1String("..")))
            std::abort();
        if (name != studio::library::documentName() &&
            name != studio::library::pictureFolderName() &&
            !name.startsWith(studio::library::pictureFolderName() + u'/'))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    forbidNetworkSockets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    TempFolder folder;
    const QString package = folder.write(QStringLiteral("in.slib"), inputBytes(data, size));
    const QString workFolder = folder.path(QStringLiteral("work")) + QDir::separator();
    const QString project = folder.path(QStringLiteral("project")) + QDir::separator();
    QDir().mkpath(workFolder);
    QDir().mkpath(project + QStringLiteral("res"));
    QString error;
    const bool unpacked = studio::library::unpackPackage(package, workFolder, &error, limits);
    checkUnpacked(workFolder);
    // Besides the package only the two folders were made.
    if (QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() != 3)
        std::abort();
    if (!unpacked) {
        if (!error.contains(QDir::toNativeSeparators(package)))
            std::abort();
        return 0;
    }
    page::PageDocument library;
    if (studio::library::readDocument(workFolder, package, library, &error, limits) !=
        studio::library::DocumentRead::Read)
        return 0;
    QList<studio::library::PictureCopy> plan;
    for (const QString &picture : studio::library::picturesOf(library)) {
        if (!studio::library::isPlainPictureName(picture))
            std::abort();
    }
    if (studio::library::planPictures(library, workFolder, project, &plan, &error)) {
        for (const studio::library::PictureCopy &copy : plan) {
            if (!copy.to.startsWith(project + QStringLiteral("res")))
                std::abort();
        }
    }
    return 0;
}
