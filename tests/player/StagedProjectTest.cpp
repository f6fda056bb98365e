/*
 * Tests for StagedProject, which builds a new project in "sdata.part" beside the project folder
 * "sdata" and then puts it in sdata's place, with "sdata.old" seen during the swap. prepare must
 * return an empty string before files are written to staging. replaceProject takes a stop callback
 * and returns empty on success and a message otherwise. recover puts things right after a crash.
 * Install wraps a temp folder, and contents() gives a snapshot whose lines the tests compare.
 */
#include "net/StagedProject.h"

#include "FileBytes.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A folder holding a project folder "sdata" and whatever lies beside it.
struct Install {
    TempFolder folder;
    // Path of the project folder inside the temp folder; it need not exist yet.
    QString project() const { return folder.path(QStringLiteral("sdata")); }
    void write(const QString &name, const QByteArray &contents) const {
        folder.write(name, contents);
    }
    // Per the expected lists, each folder is listed with a trailing slash and each file as "path:
    // contents".
    QStringList contents() const { return folderSnapshot(folder.path()); }
};

// Stop callback that never asks to stop.
const auto neverStop = [] { return false; };

TEST(StagedProject, WhatACrashLeftBesideTheProjectIsRecovered) {
    const struct {
        const char *name;
        QStringList before;
        QStringList after;
    } cases[] = {
        {"a half-built staging folder goes",
         {"sdata/a.ui", "sdata.part/a.ui", "sdata.part/b.ui"},
         {"sdata/", "sdata/a.ui: sdata/a.ui"}},
        {"ended between the renames: the previous project comes back",
         {"sdata.old/a.ui", "sdata.part/a.ui"},
         {"sdata/", "sdata/a.ui: sdata.old/a.ui"}},
        {"ended after the renames: the new project stays",
         {"sdata/a.ui", "sdata.old/a.ui"},
         {"sdata/", "sdata/a.ui: sdata/a.ui"}},
        {"nothing to do", {"sdata/a.ui"}, {"sdata/", "sdata/a.ui: sdata/a.ui"}},
    };
    for (const auto &c : cases) {
        Install install;
        // Each file's contents is its own path, so the snapshot shows where a file came from:
        // "sdata/a.ui: sdata.old/a.ui" means the previous copy was moved back.
        for (const QString &name : c.before)
            install.write(name, name.toUtf8());
        // recover is given the project path with a trailing slash.
        StagedProject::recover(install.project() + u'/');
        EXPECT_EQ(install.contents(), c.after) << c.name;
    }
}

TEST(StagedProject, TheNewProjectTakesThePlaceOfThePreviousOneWithItsOtherFiles) {
    Install install;
    install.write(QStringLiteral("sdata/index.ui"), "old page");
    install.write(QStringLiteral("sdata/kept.txt"), "kept");
    install.write(QStringLiteral("sdata/res/old.png"), "old png");
    install.write(QStringLiteral("sdata/res/a.png"), "old a");
    // A file of the previous project where the new one has a folder, and
    // the other way round: what the download brought wins.
    install.write(QStringLiteral("sdata/media"), "old file");
    install.write(QStringLiteral("sdata/pages/p.ui"), "old folder");
    // An empty folder of the previous project, expected to survive the replacement.
    QDir().mkpath(install.folder.path(QStringLiteral("sdata/empty")));
    // A relative link to kept.txt, expected to stay a link after the replacement.
    ASSERT_TRUE(QFile::link(QStringLiteral("kept.txt"),
                            install.folder.path(QStringLiteral("sdata/link.txt"))));
    StagedProject staged(install.project());
    // An empty string means success.
    ASSERT_EQ(staged.prepare(), QString());
    // "pages" arrives as a file over the old folder, and "media/m.mp4" arrives as a folder over
    // the old file.
    for (const char *name : {"index.ui", "res/a.png", "media/m.mp4", "pages"})
        install.write(QStringLiteral("sdata.part/") + QLatin1String(name), "new");

    EXPECT_EQ(staged.replaceProject(neverStop), QString());
    // Downloaded files win. Files the download lacks, such as kept.txt, res/old.png and the empty
    // folder, are carried over from the previous project.
    EXPECT_EQ(install.contents(),
              (QStringList{"sdata/", "sdata/empty/", "sdata/index.ui: new", "sdata/kept.txt: kept",
                           "sdata/link.txt: kept", "sdata/media/", "sdata/media/m.mp4: new",
                           "sdata/pages: new", "sdata/res/", "sdata/res/a.png: new",
                           "sdata/res/old.png: old png"}));
    EXPECT_EQ(QFileInfo(install.folder.path(QStringLiteral("sdata/link.txt"))).symLinkTarget(),
              install.folder.path(QStringLiteral("sdata/kept.txt")))
        << "a link stays a link";
}

TEST(StagedProject, AStagingFolderNotUsedGoesAndLeavesTheProjectAsItWas) {
    // false drops the staging folder without replacing; true asks replaceProject to stop at once,
    // which must report an error.
    for (const bool stopWhileReplacing : {false, true}) {
        Install install;
        install.write(QStringLiteral("sdata/index.ui"), "old page");
        install.write(QStringLiteral("sdata/kept.txt"), "kept");
        const QStringList before = install.contents();
        {
            StagedProject staged(install.project());
            ASSERT_EQ(staged.prepare(), QString());
            install.write(QStringLiteral("sdata.part/index.ui"), "new");
            if (stopWhileReplacing) {
                EXPECT_FALSE(staged.replaceProject([] { return true; }).isEmpty());
            }
        }
        EXPECT_EQ(install.contents(), before) << stopWhileReplacing;
    }
}

TEST(StagedProject, AFirstProjectNeedsNoPreviousOne) {
    Install install;
    StagedProject staged(install.project());
    // There is no sdata folder here, so nothing is carried over.
    ASSERT_EQ(staged.prepare(), QString());
    install.write(QStringLiteral("sdata.part/index.ui"), "new");
    EXPECT_EQ(staged.replaceProject(neverStop), QString());
    EXPECT_EQ(install.contents(), (QStringList{"sdata/", "sdata/index.ui: new"}));
}

} // namespace
