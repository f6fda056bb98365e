/*
 * Tests unpackArchive and PanelPackaging. unpackArchive writes each zip entry below a folder with
 * its recorded mode and refuses archives with entries that would land outside it. PanelPackaging
 * takes the designer folder and a scratch folder, unpacks builder.dll into scratch once, then
 * starts pakrelay in the designer folder with the bundle and project names. It reports through
 * preparing, toolStarted and scratchFolderRefused. The fixture's pakrelay is a shell script
 * recording its working folder and arguments. The last test runs the real tool and kit and starts
 * the resulting player offscreen.
 */
#include "project/PanelPackaging.h"

#include "FileBytes.h"
#include "TempFolder.h"
#include "ZipArchives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(PanelPackaging, UnpacksEveryEntryWithItsMode) {
    TempFolder folder;
    const QString kit = folder.path(QStringLiteral("kit.zip"));
    // The third value is the entry's mode: 0755 for the player should come out executable, 0644
    // for the library should not, and a name ending in a slash is a folder.
    writeArchive(kit, {{"panelo", "player", 0755}, {"lib/", ""}, {"lib/Eng2.so", "lua", 0644}});
    QString error;
    ASSERT_TRUE(studio::unpackArchive(kit, folder.path(QStringLiteral("out")), &error))
        << error.toStdString();
    EXPECT_EQ(contentsOf(folder.path(QStringLiteral("out/panelo"))), "player");
    EXPECT_EQ(contentsOf(folder.path(QStringLiteral("out/lib/Eng2.so"))), "lua");
    EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("out/panelo"))).isExecutable());
    EXPECT_FALSE(QFileInfo(folder.path(QStringLiteral("out/lib/Eng2.so"))).isExecutable());
}

class EntriesOutside : public testing::TestWithParam<const char *> {};

// Each parameter climbs with .., is absolute, or is .. itself. The whole archive is refused with
// an error mentioning outside, and nothing appears where ../evil would resolve from deep/out or at
// the folder's top.
TEST_P(EntriesOutside, RefuseTheArchive) {
    TempFolder folder;
    const QString kit = folder.path(QStringLiteral("kit.zip"));
    writeArchive(kit, {{"inside.txt", "x"}, {GetParam(), "evil"}});
    QString error;
    EXPECT_FALSE(studio::unpackArchive(kit, folder.path(QStringLiteral("deep/out")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("outside"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("deep/evil"))));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("evil"))));
}

INSTANTIATE_TEST_SUITE_P(PanelPackaging, EntriesOutside,
                         testing::Values("../evil", "a/../../evil", "/tmp/evil", ".."));

// A file that is no zip is refused with its own name in the error.
TEST(PanelPackaging, AnArchiveThatIsNoneIsReported) {
    TempFolder folder;
    const QString kit = folder.write(QStringLiteral("builder.dll"), "not a zip");
    QString error;
    EXPECT_FALSE(studio::unpackArchive(kit, folder.path(QStringLiteral("out")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("builder.dll"))) << error.toStdString();
}

// A designer folder with a stand-in tool that writes down how it was started.
class Packaging : public testing::Test {
protected:
    // The script writes its working folder and then each argument, each followed by a bar, into
    // started.txt in that folder, so a test sees both where and how it started; ExeOwner lets it
    // be run.
    Packaging() {
        const QString tool =
            install.write(QStringLiteral("pakrelay"),
                          "#!/bin/sh\nprintf '%s|' \"$PWD\" \"$@\" > \"$PWD/started.txt\"\n");
        QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
    }

    // Both paths end with a separator, the form PanelPackaging is given here.
    QString appPath() const { return install.path() + QDir::separator(); }
    QString scratch() const {
        return scratchRoot.path(QStringLiteral("TempBuilder")) + QDir::separator();
    }

    // Builds and waits until the tool was started; its arguments.
    QStringList build(studio::PanelPackaging &packaging) {
        // The spy exists before build so a fast start is not missed; argument 1 of the first
        // toolStarted is the tool's argument list.
        QSignalSpy started(&packaging, &studio::PanelPackaging::toolStarted);
        EXPECT_TRUE(packaging.build(QStringLiteral("Lobby")));
        EXPECT_TRUE(started.wait(10000));
        return started.value(0).value(1).toStringList();
    }

    // Waits at most 100 rounds of 50 ms for started.txt, then 50 ms more so the script has
    // finished writing before the file is read.
    QByteArray toolRun() {
        for (int i = 0; i < 100 && !QFileInfo::exists(install.path(QStringLiteral("started.txt")));
             ++i)
            QTest::qWait(50);
        QTest::qWait(50);
        return contentsOf(install.path(QStringLiteral("started.txt")));
    }

    TempFolder install;
    TempFolder scratchRoot;
};

// The first build unpacks the kit once, with one preparing, and gives the tool Lobby.apk and
// Lobby. The scratch folder must have no group or other permission bits, and started.txt shows
// install's cleaned path as the working folder.
TEST_F(Packaging, TheKitIsUnpackedOnceAndTheToolStartsInTheDesignersFolder) {
    writeArchive(install.path(QStringLiteral("builder.dll")), {{"panelo", "player", 0755}});
    studio::PanelPackaging packaging(appPath(), scratch());
    QSignalSpy preparing(&packaging, &studio::PanelPackaging::preparing);

    EXPECT_EQ(build(packaging),
              (QStringList{QStringLiteral("Lobby.apk"), QStringLiteral("Lobby")}));
    EXPECT_EQ(preparing.count(), 1);
    EXPECT_FALSE(packaging.UpzipingFiles());
    EXPECT_EQ(contentsOf(scratch() + QStringLiteral("panelo")), "player");
    EXPECT_EQ(QFileInfo(scratch()).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                   QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    EXPECT_EQ(toolRun(), QDir::cleanPath(install.path()).toUtf8() + "|Lobby.apk|Lobby|");

    // A later build takes the folder as it is.
    QFile::remove(scratch() + QStringLiteral("panelo"));
    build(packaging);
    // panelo is not restored, so the kit was not unpacked a second time.
    EXPECT_FALSE(QFileInfo::exists(scratch() + QStringLiteral("panelo")));

    packaging.removeScratchFolder();
    EXPECT_FALSE(QFileInfo::exists(scratch()));
}

// A second build while the first is being prepared returns false, and 100 ms after the start there
// is still only one toolStarted.
TEST_F(Packaging, OneBuildIsPreparedAtATime) {
    writeArchive(install.path(QStringLiteral("builder.dll")), {{"panelo", "player", 0755}});
    studio::PanelPackaging packaging(appPath(), scratch());
    QSignalSpy started(&packaging, &studio::PanelPackaging::toolStarted);
    EXPECT_TRUE(packaging.build(QStringLiteral("Lobby")));
    EXPECT_FALSE(packaging.build(QStringLiteral("Lobby")));
    EXPECT_TRUE(started.wait(10000));
    QTest::qWait(100);
    EXPECT_EQ(started.count(), 1);
}

// With no builder.dll, then with a truncated one, the tool starts anyway, and neither the scratch
// folder nor anything else is left in scratchRoot.
TEST_F(Packaging, WithoutAKitOrAWholeKitTheToolStartsAnywayAndNoScratchFolderIsLeft) {
    studio::PanelPackaging packaging(appPath(), scratch());
    build(packaging);
    EXPECT_FALSE(QFileInfo::exists(scratch()));

    install.write(QStringLiteral("builder.dll"), "cut short");
    build(packaging);
    EXPECT_FALSE(QFileInfo::exists(scratch()));
    EXPECT_TRUE(
        QDir(scratchRoot.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

enum class ForeignScratch { WritableByOthers, LinkToAnotherFolder };

class ForeignScratchFolders : public Packaging,
                              public testing::WithParamInterface<ForeignScratch> {};

// The scratch folder has a name anyone can take in a shared temporary
// folder: one that others may write to, or a link, may hold a player that
// is not ours, and a link may lead to a folder of someone's.
TEST_P(ForeignScratchFolders, AreNeitherUsedNorRemoved) {
    // The planted panelo lies in a folder elsewhere that is then renamed to, or linked as, the
    // scratch path.
    writeArchive(install.path(QStringLiteral("builder.dll")), {{"panelo", "player", 0755}});
    const QString planted = scratchRoot.write(QStringLiteral("elsewhere/panelo"), "planted");
    QString folder = scratch();
    // The trailing separator is chopped because rename and link take the plain folder path.
    folder.chop(1);
    if (GetParam() == ForeignScratch::WritableByOthers) {
        ASSERT_TRUE(QDir().rename(QFileInfo(planted).absolutePath(), folder));
        // 0x7777 sets every Qt permission flag, so group and others may write to the folder.
        QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
    } else {
        ASSERT_TRUE(QFile::link(QFileInfo(planted).absolutePath(), folder));
    }
    const QString kept = folder + QStringLiteral("/panelo");
    studio::PanelPackaging packaging(appPath(), scratch());
    QSignalSpy refused(&packaging, &studio::PanelPackaging::scratchFolderRefused);
    QSignalSpy started(&packaging, &studio::PanelPackaging::toolStarted);

    // build still returns true. The refusal comes later through scratchFolderRefused with the
    // scratch path, the tool never starts, and removeScratchFolder leaves the planted file in
    // place.
    EXPECT_TRUE(packaging.build(QStringLiteral("Lobby")));
    ASSERT_TRUE(refused.wait(10000));
    EXPECT_EQ(refused.value(0).value(0).toString(), scratch());
    EXPECT_EQ(started.count(), 0);
    packaging.removeScratchFolder();
    EXPECT_EQ(contentsOf(kept), "planted");
    EXPECT_FALSE(QFileInfo::exists(install.path(QStringLiteral("started.txt"))));
}

INSTANTIATE_TEST_SUITE_P(Packaging, ForeignScratchFolders,
                         testing::Values(ForeignScratch::WritableByOthers,
                                         ForeignScratch::LinkToAnotherFolder));

// With pakrelay removed, toolStarted still arrives, its first argument false.
TEST_F(Packaging, AToolThatCannotStartIsSaid) {
    QFile::remove(install.path(QStringLiteral("pakrelay")));
    studio::PanelPackaging packaging(appPath(), scratch());
    QSignalSpy started(&packaging, &studio::PanelPackaging::toolStarted);
    packaging.build(QStringLiteral("Lobby"));
    ASSERT_TRUE(started.wait(10000));
    EXPECT_FALSE(started.value(0).value(0).toBool());
}

// The build's tool and kit in a designer's folder: the command makes a
// bundle that, unpacked on a panel, starts the player on the project, whose
// page fills the screen with its colour.
TEST(PanelPackaging, TheBuildsToolMakesABundleThatShowsTheProject) {
    TempFolder install;
    TempFolder panel;
    // builder.dll and pakrelay come from STUDIO_DIR, and a coloured page fixture becomes the Lobby
    // project's index.ui.
    ASSERT_TRUE(QFile::copy(QStringLiteral(STUDIO_DIR "/builder.dll"),
                            install.path(QStringLiteral("builder.dll"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(STUDIO_DIR "/pakrelay"),
                            install.path(QStringLiteral("pakrelay"))));
    install.write(QStringLiteral("projects/Lobby/index.ui"),
                  contentsOf(QStringLiteral(TEST_FIXTURES_DIR "/render/coloured.ui")));
    // The tool finds the kit where this process's temporary folder is.
    studio::PanelPackaging packaging(install.path() + QDir::separator());
    QSignalSpy started(&packaging, &studio::PanelPackaging::toolStarted);
    packaging.build(QStringLiteral("Lobby"));
    ASSERT_TRUE(started.wait(30000));
    ASSERT_TRUE(started[0][0].toBool());
    // The bundle is renamed into place once whole.
    const QString bundle = install.path(QStringLiteral("packages/Lobby.zip"));
    // Polls for up to a minute, 600 waits of 100 ms, since the bundle appears only after
    // toolStarted.
    for (int i = 0; i < 600 && !QFileInfo::exists(bundle); ++i)
        QTest::qWait(100);

    QString error;
    ASSERT_TRUE(studio::unpackArchive(bundle, panel.path(), &error)) << error.toStdString();
    packaging.removeScratchFolder();
    QProcess player;
    // The player runs offscreen with the designer address variable pointing at the local machine
    // and saves a screenshot; its centre pixel must be blue.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("PANELO_DESIGNER_ADDRESS"), QStringLiteral("127.0.0.1"));
    player.setProcessEnvironment(environment);
    const QString shot = panel.path(QStringLiteral("shot.png"));
    player.start(panel.path(QStringLiteral("Lobby/panelo")),
                 {QStringLiteral("--screenshot"), shot});
    // The player gets 60 seconds to finish and must exit with 0; otherwise its error output is
    // shown.
    ASSERT_TRUE(player.waitForFinished(60000)) << "the player did not end";
    EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().constData();
    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::blue));
}

} // namespace
