/*
 * Builds every designer file path from one root, computed by project::appStoredRootPath at
 * construction. Names are written in stored, backslash-separated form and converted by
 * project::toNativeName in fromStored. folder() adds the native separator, so folder getters end
 * with it and file getters can append a bare name. readListFile turns a UTF-8 list file into its
 * trimmed, non-empty lines.
 */
#include "StudioPaths.h"

#include <QFile>

#include "project/ProjectPaths.h"

#include <QDir>

namespace studio {

namespace {
QString folder(const QString &native) {
    // The trailing separator lets callers append a file name by plain concatenation, as
    // defaultThumbnail and devicesCatalogue do.
    return native + QDir::separator();
}
} // namespace

StudioPaths::StudioPaths(const QString &executableDir)
    : m_appPath(project::appStoredRootPath(executableDir)) {}

QString StudioPaths::fromStored(const QString &storedName) const {
    return m_appPath + project::toNativeName(storedName);
}

QString StudioPaths::configFile() const {
    return fromStored(QStringLiteral("data\\StudioConfig.dat"));
}
QString StudioPaths::imagesFolder() const {
    return folder(fromStored(QStringLiteral("data\\images")));
}
QString StudioPaths::backgroundFolder() const {
    return folder(fromStored(QStringLiteral("data\\images\\background")));
}
QString StudioPaths::defaultThumbnail() const {
    return backgroundFolder() + QStringLiteral("default.ui.bmp");
}
QString StudioPaths::undefinedButton() const {
    return fromStored(QStringLiteral("data\\images\\buttons\\undefined.png"));
}
QString StudioPaths::devicesFolder() const {
    return folder(fromStored(QStringLiteral("data\\source\\devices")));
}
QString StudioPaths::devicesCatalogue() const {
    return devicesFolder() + QStringLiteral("devices.db");
}
QString StudioPaths::templatesFolder() const {
    return folder(fromStored(QStringLiteral("data\\source\\templates")));
}
QString StudioPaths::templateCatalogue(int deviceRow) const {
    // Row 3 gives "templates3.db". Any negative row, the default -1 included, gives
    // "templates.db".
    const QString number = deviceRow < 0 ? QString() : QString::number(deviceRow);
    return templatesFolder() + QStringLiteral("templates") + number + QStringLiteral(".db");
}
QString StudioPaths::newProjectFiles() const {
    return fromStored(QStringLiteral("data\\NewProjectFiles.idx"));
}
QString StudioPaths::buttonStyles() const {
    return fromStored(QStringLiteral("data\\buttonStyles.lst"));
}
QString StudioPaths::userFunctions() const {
    return fromStored(QStringLiteral("data\\UserFunctions.lst"));
}
QString StudioPaths::userFonts() const {
    return fromStored(QStringLiteral("data\\UserFonts.lst"));
}
QString StudioPaths::exportLibFolder() const {
    return folder(fromStored(QStringLiteral("data\\temp\\export_lib")));
}
QString StudioPaths::importLibFolder() const {
    return folder(fromStored(QStringLiteral("data\\temp\\import_lib")));
}
QString StudioPaths::projectsFolder() const {
    return folder(fromStored(QStringLiteral("projects")));
}

QStringList readListFile(const QString &listFile) {
    QFile list(listFile);
    // A missing or unreadable file gives an empty list, the same as an empty file.
    if (!list.open(QIODevice::ReadOnly))
        return {};
    QStringList entries;
    // Lines are split on '\n' only. trimmed() then drops a trailing '\r' from CRLF files, along
    // with surrounding spaces.
    for (const QString &line : QString::fromUtf8(list.readAll()).split(u'\n')) {
        const QString entry = line.trimmed();
        if (!entry.isEmpty())
            entries.append(entry);
    }
    return entries;
}

} // namespace studio
