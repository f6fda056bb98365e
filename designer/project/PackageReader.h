#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace page {
class PageDocument;
}

// Taking in a library package, which may come from anywhere: it is unpacked
// into a work folder and checked whole before anything of the project
// changes. Every refusal names the package and says what is wrong with it.
namespace studio::library {

// What a package may hold at most.
struct PackageLimits {
    int entries = 10000;
    qint64 entryBytes = 64LL * 1024 * 1024;
    qint64 totalBytes = 512LL * 1024 * 1024;
    qint64 documentBytes = 16LL * 1024 * 1024;
};

// Unpacks the library document and the pictures of the package into the
// work folder, which exists. Refused, before anything is written: a file
// that is no ZIP archive, too many entries, an entry larger than the limits,
// a name with "..", a backslash, a drive or an absolute path, a link, or a
// name twice (whatever its case). Other entries than the document and the
// picture folder are left packed.
bool unpackPackage(const QString &packagePath, const QString &workFolder, QString *error,
                   const PackageLimits &limits = {});

enum class DocumentRead { Read, Missing, Refused };
// Reads the unpacked library document into `library`: XML whose root `data`
// holds page objects only (Button with its BG and Label, Label, and the
// standard objects), every picture name plain.
DocumentRead readDocument(const QString &workFolder, const QString &packagePath,
                          page::PageDocument &library, QString *error,
                          const PackageLimits &limits = {});

// A picture the package brings into the project's res folder.
struct PictureCopy {
    QString name; // as stored in the elements
    QString from;
    QString to;
    // res holds another picture of that name, which the copy replaces.
    bool replaces = false;
};
// The pictures of the library found in the work folder, each to be copied
// into res. False, naming the file, when one may not be written there.
bool planPictures(const page::PageDocument &library, const QString &workFolder,
                  const QString &projectRoot, QList<PictureCopy> *plan, QString *error);
// Copies the planned pictures, each file whole or not at all.
bool copyPictures(const QList<PictureCopy> &plan, const QString &projectRoot, QString *error);
// The names of the pictures whose copies replace others.
QStringList replacedPictures(const QList<PictureCopy> &plan);

} // namespace studio::library
