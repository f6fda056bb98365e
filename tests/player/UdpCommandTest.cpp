/*
 * Fixes how a line of UDP text is read: which command kind it is, whether it also asks for a page
 * load, and the fields that an object update or a page load carries. Each test runs a table of
 * texts through readUdpCommand and compares fields of the returned UdpCommand.
 */
#include "net/UdpCommand.h"

#include <gtest/gtest.h>

namespace {

using net::UdpCommand;
using Kind = UdpCommand::Kind;

// A later LoadUI sets loadPage after code text, but not after a designer answer, whose row keeps
// loadPage false.
TEST(UdpCommand, TheFirstCommandInTheTextDecides) {
    const struct {
        const char *text;
        Kind kind;
        bool loadPage;
    } cases[] = {
        {"@SimRequestUI|80", Kind::DesignerAnswer, false},
        {"@SimRequestUI|80 _ENG=1;x @LoadUI|/a/long/folder/|p.ui", Kind::DesignerAnswer, false},
        {"@UUI|Lamp1|ON|100", Kind::UpdateObject, false},
        {"_ENG=1;UpdateUI(a,b) @LoadUI|/home/user/project/|index.ui", Kind::Code, true},
        {"@ShowDownloadForm();", Kind::DownloadPanel, false},
        {"@ShowDownloadForm();UpgradeUI();", Kind::DownloadPanel, false},
        {"@isVarnexDevice", Kind::FindDesigner, false},
        {"@LoadUI|C:\\Projects\\Demo\\|index.ui", Kind::Other, true},
        {"hello", Kind::Other, false},
        {"", Kind::Other, false},
    };
    for (const auto &c : cases) {
        const UdpCommand command = net::readUdpCommand(QString::fromUtf8(c.text));
        EXPECT_EQ(command.kind, c.kind) << c.text;
        EXPECT_EQ(command.loadPage, c.loadPage) << c.text;
    }
    // startDownload is true only when UpgradeUI follows ShowDownloadForm in the same text.
    EXPECT_TRUE(
        net::readUdpCommand(QStringLiteral("@ShowDownloadForm();UpgradeUI();")).startDownload);
    EXPECT_FALSE(net::readUdpCommand(QStringLiteral("@ShowDownloadForm();")).startDownload);
}

// Fields are pipe-separated as name, text, alpha and percent, and a number that does not parse
// stays -1. With eight fields alpha is still read but percent stays -1. An invalid update, where
// the first field is not exactly @UUI, still has its name, text and alpha filled.
TEST(UdpCommand, AnObjectUpdateNeedsItsCommandAsTheWholeFirstField) {
    const struct {
        const char *text;
        bool valid;
        const char *name;
        const char *value;
        int alpha;
        int percent;
    } cases[] = {
        {"@UUI|Lamp1|ON|100", true, "Lamp1", "ON", 100, -1},
        {"@UUI|Lamp1|ON|100|40", true, "Lamp1", "ON", 100, 40},
        {"@UUI|Lamp1", true, "Lamp1", "", -1, -1},
        {"@UUI", true, "", "", -1, -1},
        {"@UUI|Lamp1|ON|x|y", true, "Lamp1", "ON", -1, -1},
        {"@UUI|a|b|1|2|3|4|5", true, "a", "b", 1, -1},
        {"x@UUI|Lamp1|ON|100", false, "Lamp1", "ON", 100, -1},
        {"@UUI |Lamp1|ON|100", false, "Lamp1", "ON", 100, -1},
    };
    for (const auto &c : cases) {
        const UdpCommand command = net::readUdpCommand(QString::fromUtf8(c.text));
        EXPECT_EQ(command.updateValid, c.valid) << c.text;
        EXPECT_EQ(command.name, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(command.text, QString::fromUtf8(c.value)) << c.text;
        EXPECT_EQ(command.alpha, c.alpha) << c.text;
        EXPECT_EQ(command.percent, c.percent) << c.text;
    }
}

// Backslashes in a Windows folder are kept as sent, and a bare LoadUI still asks for a load, with
// an empty folder and page.
TEST(UdpCommand, APageLoadCarriesItsFolderAndPage) {
    const UdpCommand full =
        net::readUdpCommand(QStringLiteral("@LoadUI|C:\\Projects\\Demo\\|page2.ui"));
    EXPECT_EQ(full.folder, QStringLiteral("C:\\Projects\\Demo\\"));
    EXPECT_EQ(full.pageFile, QStringLiteral("page2.ui"));
    const UdpCommand bare = net::readUdpCommand(QStringLiteral("@LoadUI"));
    EXPECT_TRUE(bare.loadPage);
    EXPECT_EQ(bare.folder, QString());
    EXPECT_EQ(bare.pageFile, QString());
}

} // namespace
