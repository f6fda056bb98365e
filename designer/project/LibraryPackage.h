#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace page {
class PageDocument;
}

// Library packages: objects of a page with the pictures they use, in one ZIP
// file that another page or project takes in. A package holds the library
// document and, in a folder beside it, one file per picture a `src` of its
// elements or of their direct children names. Every function that fails
// says why in `error`, in words for the user.
namespace studio::library {

// The library document and the picture folder, in the package and in the
// work folders, which end with their delimiter.
QString documentName();
QString pictureFolderName();

// The element texts of the selected objects, each put in front of those
// collected before it, so that the last selected comes first. Without a
// selection, the text of the last selected object. Objects that are gone
// from the page are left out.
QString collectSelected(const page::PageDocument &page, const QList<int> &selection,
                        int lastSelected);
// The element texts of every object of the page, in page order.
QString collectAll(const page::PageDocument &page);
// Ten characters or fewer cannot hold an object: nothing is exported.
bool worthExporting(const QString &collected);

// The library document of the collected elements: the declaration and the
// root element start on one line.
QByteArray wrapDocument(const QString &collected);

// The pictures the elements of a library and their direct children name,
// each once, in document order, as stored ("buttons\ok.png").
QStringList picturesOf(const page::PageDocument &library);
// A stored picture name that stays inside the picture folder: no "..", no
// absolute path or drive, no empty piece.
bool isPlainPictureName(const QString &stored);
// A stored picture name as a name inside the package ("buttons/ok.png").
QString entryName(const QString &stored);

// The export's work folder made anew: emptied and removed, then made again
// with its picture folder. Two steps, so that the user can read what happens.
bool removeWorkFolder(const QString &workFolder, QString *error);
bool makeWorkFolder(const QString &workFolder, QString *error);
// Copies each picture from the project's res folder into the work folder's
// picture folder. A picture that is not there stops the export: the error
// names it.
bool gatherPictures(const QStringList &pictures, const QString &projectRoot,
                    const QString &workFolder, QString *error);
// Writes the library document into the work folder.
bool saveDocument(const QByteArray &document, const QString &workFolder, QString *error);
// Copies a file to a new one that nothing else names yet. Not synced: work
// folders and copies renamed into place later need no more. False with the
// reason.
bool copyToNewFile(const QString &from, const QString &to, QString *error);
// libzip's words for the error of that code.
QString zipErrorText(int code);
// Zips the whole work folder (Deflate) into the package file, which is
// written completely or not at all.
bool writePackage(const QString &workFolder, const QString &packagePath, QString *error);

} // namespace studio::library
