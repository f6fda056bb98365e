#pragma once

#include <QString>
#include <QStringList>

namespace studio {

// Where the designer finds its own files: everything lives below the folder
// of its executable. Every folder ends with its delimiter.
class StudioPaths {
public:
    explicit StudioPaths(const QString &executableDir);

    QString appPath() const { return m_appPath; }
    QString configFile() const;
    QString imagesFolder() const;
    QString backgroundFolder() const;
    // The thumbnail of pages that have none.
    QString defaultThumbnail() const;
    QString undefinedButton() const;
    QString devicesFolder() const;
    QString devicesCatalogue() const;
    QString templatesFolder() const;
    // "templates.db", or the catalogue of the device in that row.
    QString templateCatalogue(int deviceRow = -1) const;
    QString newProjectFiles() const;
    QString userFonts() const;
    // The effects the action dialog offers, one a line.
    QString buttonStyles() const;
    // The code tips: the player's functions, one call a line.
    QString userFunctions() const;
    QString projectsFolder() const;
    // Where library packages are put together and taken apart.
    QString exportLibFolder() const;
    QString importLibFolder() const;
    // A name stored relative to the designer's folder ("data\images\x.png").
    QString fromStored(const QString &storedName) const;

private:
    QString m_appPath;
};

// The entries of a list file, one a line, in file order, blank lines left
// out; none when there is no list.
QStringList readListFile(const QString &listFile);

} // namespace studio
