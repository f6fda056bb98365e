/*
 * Runs a player in a temporary install folder against a local HTTP server and checks two things.
 * First, a download that lacks a listed file fails with a message naming that file, and the
 * project folder stays byte for byte as it was. Second, a project swap left half done (sdata.old
 * and sdata.part) is rolled back at start-up to the previous project, leaving only sdata.
 */
#include "net/DownloadMessages.h"
#include "project/DownloadIndex.h"
#include "runtime/StatusLine.h"

#include "FileBytes.h"
#include "Fixture.h"
#include "HttpTestServer.h"
#include "PlayerInFolder.h"

#include <gtest/gtest.h>

namespace {

const QByteArray EntryPage = fixture(QStringLiteral("player-commands/index.ui"));

TEST(DownloadFlow, AFailedDownloadNamesTheFileAndSaysTheProjectIsUnchanged) {
    TempFolder install;
    install.write(QStringLiteral("sdata/index.ui"), EntryPage);
    PlayerInFolder player(install);
    HttpTestServer designer;
    // The index lists res/a.png, but only index.ui is served, so the download must stop at the
    // missing picture.
    designer.serve(QStringLiteral("/"), project::downloadIndexText({"index.ui", "res/a.png"}));
    designer.serve(QStringLiteral("/index.ui"), "<data/>");
    SettingsPanel *panel = player.form->LayoutConfig();
    panel->setDownloadAddress(designer.url().mid(7));
    const QStringList before = folderSnapshot(install.path(QStringLiteral("sdata")));

    // As the panel's button does.
    panel->setStartDownloadEnabled(false);
    player.form->DownloadUI();
    const QString told = QStringLiteral("Download incomplete: /res/a.png did not arrive. ") +
                         QString::fromUtf8(messages::DownloadProjectUnchanged);
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->isStartDownloadEnabled(); }, 5000));
    EXPECT_EQ(player.form->statusLine()->text(), told);
    EXPECT_EQ(panel->downloadFileName(), told);
    // Compared against the snapshot taken before the download: nothing in sdata may change.
    EXPECT_EQ(folderSnapshot(install.path(QStringLiteral("sdata"))), before);
}

TEST(DownloadFlow, APlayerThatEndedWhileReplacingItsProjectStartsWithThePreviousOne) {
    TempFolder install;
    install.write(QStringLiteral("sdata.old/index.ui"), EntryPage);
    install.write(QStringLiteral("sdata.part/index.ui"), "<data/>");
    PlayerInFolder player(install);
    // "Hello" comes from the real entry page in sdata.old, not from the "<data/>" stub in
    // sdata.part.
    EXPECT_EQ(player.value("Title"), QStringLiteral("Hello"));
    EXPECT_EQ(QDir(install.path()).entryList({QStringLiteral("sdata*")}, QDir::AllEntries),
              QStringList{"sdata"});
}

} // namespace
