/*
 * Parses the New Project dialog's catalogue files into rows and keeps only the rows whose icon
 * file exists. splitResolution cuts a device's resolution text into width and height.
 */
#include "Catalogue.h"

#include "project/ProjectPaths.h"

#include <QFile>
#include <QFileInfo>

namespace studio::projects {

QList<CatalogueRow> parseCatalogue(const QByteArray &text) {
    QList<CatalogueRow> rows;
    for (const QString &rawLine : QString::fromUtf8(text).split(u'\n')) {
        QString line = rawLine;
        // Removing carriage returns lets files with CRLF line ends parse the same way.
        line.remove(u'\r');
        QStringList fields;
        qsizetype start = 0;
        for (int i = 0; i < 3; ++i) {
            const qsizetype bar = line.indexOf(u'|', start);
            if (bar < 0)
                break;
            fields.append(line.mid(start, bar - start));
            start = bar + 1;
        }
        if (fields.size() < 3)
            continue;
        // The fourth field keeps any further bars: "a.png|Panel|1280x720|x|y" gives a fourth field
        // of "x|y".
        fields.append(line.mid(start));
        rows.append(CatalogueRow{fields[0], fields[1], fields[2], fields[3]});
    }
    return rows;
}

QList<CatalogueRow> readCatalogue(const QString &filePath, const QString &iconFolder) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<CatalogueRow> rows;
    for (const CatalogueRow &row : parseCatalogue(file.readAll())) {
        // The folder is joined without a separator, so it must end with one.
        if (QFileInfo(iconFolder + project::toNativeName(row.icon)).isFile())
            rows.append(row);
    }
    return rows;
}

bool splitResolution(const QString &text, QString *width, QString *height) {
    // Cuts at the first "x"; without one, both outputs are left untouched.
    const qsizetype x = text.indexOf(u'x');
    if (x < 0)
        return false;
    *width = text.left(x);
    *height = text.mid(x + 1);
    return true;
}

} // namespace studio::projects
