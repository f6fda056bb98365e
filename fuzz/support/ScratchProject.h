#pragma once

#include "TempFolder.h"

#include <QByteArray>
#include <QString>

// A project folder for one fuzz run, holding the demo project's pictures in
// res/ so that the pages written into it find real pictures.
class ScratchProject {
public:
    ScratchProject();

    // Writes a page (or any file) into the project and returns its full path.
    QString write(const QString &name, const QByteArray &contents) const;
    // The project's root as the player keeps it: with one delimiter at the end.
    QString root() const;

private:
    TempFolder m_folder;
};
