#pragma once

#include <QList>
#include <QString>

// The device and template catalogues of the New Project dialog: one row a
// line, four fields split at the first three "|" (the last keeps the rest).
namespace studio::projects {

struct CatalogueRow {
    // Relative to the catalogue's folder.
    QString icon;
    QString caption;
    // Devices: resolution "WxH"; templates: the template's folder.
    QString third;
    QString fourth;
};

// Rows with fewer than four fields are left out.
QList<CatalogueRow> parseCatalogue(const QByteArray &text);
// The rows of a catalogue file whose icon exists in `iconFolder`; nothing
// for a missing file.
QList<CatalogueRow> readCatalogue(const QString &filePath, const QString &iconFolder);
// "1280x720" as width and height, or nothing without an "x".
bool splitResolution(const QString &text, QString *width, QString *height);

} // namespace studio::projects
