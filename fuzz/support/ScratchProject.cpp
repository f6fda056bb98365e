/*
 * Sets up a temporary project folder whose res/ holds copies of every file in the demo project's
 * res folder. It then writes further files into that folder and returns their paths.
 */
#include "ScratchProject.h"

#include "project/ProjectPaths.h"

#include <QDir>
#include <QFile>

ScratchProject::ScratchProject() {
    const QDir pictures(QStringLiteral(DEMO_PROJECT_DIR "/res"));
    // res/ has to exist before the copies are made, because QFile::copy does not create folders.
    QDir().mkpath(m_folder.path(QStringLiteral("res")));
    for (const QString &name : pictures.entryList(QDir::Files))
        QFile::copy(pictures.filePath(name), m_folder.path(QStringLiteral("res/") + name));
}

QString ScratchProject::write(const QString &name, const QByteArray &contents) const {
    return m_folder.write(name, contents);
}

QString ScratchProject::root() const {
    return project::appStoredRootPath(m_folder.path());
}
