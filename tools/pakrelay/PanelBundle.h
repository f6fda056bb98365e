#pragma once

#include <QString>

// A project of the designer packed with the player for a panel: one ZIP
// file in packages/ holding a folder named after the project, with the
// player, its Lua library, a README and the project as the player's sdata
// folder, so that on the panel one command starts it.
class PanelBundle {
public:
    struct Report {
        // Why nothing was written; empty when the bundle was.
        QString error;
        QString path;
        // Every file in the bundle, and those of them that are the project's.
        int files = 0;
        int projectFiles = 0;
    };

    // The designer's folder holds projects/ and packages/; the kit folder is
    // where the designer has unpacked the player and its Lua library.
    PanelBundle(const QString &designerFolder, const QString &kitFolder);

    // The package name is the file name the designer asks for, whose
    // extension becomes ".zip"; the project is a folder of projects/.
    Report write(const QString &packageName, const QString &projectName) const;

private:
    const QString m_designerFolder;
    const QString m_kitFolder;
};
