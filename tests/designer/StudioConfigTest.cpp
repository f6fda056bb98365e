/*
 * Tests the configuration file the designer reads at start and writes at close. It covers the
 * defaults on a first start, and the order and line endings of the sections it writes, with
 * sections it does not know kept as they were. It also covers the page-count rules, how numbers
 * that are not numbers are read, and what save reports when the data folder cannot be made. Each
 * test builds a StudioConfig on a path inside a TempFolder, so only that temporary folder is read
 * or written.
 */
#include "base/StudioConfig.h"

#include "FileBytes.h"
#include "TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A path whose file and folder do not exist yet gives only defaults: no position, no page count,
// 768 for MaxTxtSize and index.ui as the last file.
TEST(StudioConfig, AFirstStartHasNothingButTheDefaults) {
    TempFolder folder;
    const studio::StudioConfig config(folder.path(QStringLiteral("data/StudioConfig.dat")));
    EXPECT_EQ(config.LastPath(), QString());
    EXPECT_EQ(config.LastFile(), QStringLiteral("index.ui"));
    EXPECT_FALSE(config.x().has_value());
    EXPECT_FALSE(config.h().has_value());
    EXPECT_EQ(config.MaxTxtSize(), 768);
    EXPECT_FALSE(config.Grid());
    EXPECT_FALSE(config.PageCount().has_value());
    EXPECT_TRUE(config.UI_XML_UserData().isEmpty());
}

// The file mixes a known section with unknown ones; reading keeps the unknown keys in their order,
// case and spacing, as the UI_XML_UserData pairs show.
TEST(StudioConfig, CloseWritesItsKeysInOrderAndKeepsTheOthers) {
    TempFolder folder;
    const QString file =
        folder.write(QStringLiteral("data/StudioConfig.dat"),
                     "[version]\r\nStyle=2.1\r\n[UI_XML_UserData]\r\n"
                     "Zeta=1\r\nalpha=two words\r\n[position]\r\nMaxTxtSize=300\r\n");
    studio::StudioConfig config(file);
    EXPECT_EQ(config.MaxTxtSize(), 300);
    EXPECT_EQ(config.styleVersion(), QStringLiteral("2.1"));
    EXPECT_EQ(config.UI_XML_UserData(),
              (QList<QPair<QString, QString>>{{"Zeta", "1"}, {"alpha", "two words"}}));

    config.setLastPage(QStringLiteral("/home/a/projects/demo/"), QString());
    // The stored x of -40 is written as 0 in the expected output below, while y, w and h stay; the
    // 230 is written as ExpanderAdviceObj.
    config.setPlacement(QRect(-40, 12, 1012, 835), 230);
    config.setGrid(true);
    // pageCountAtClose(3, 7) gives 7: the larger of the count and the pages, as the checks at the
    // end of the next test also show.
    config.setPageCount(studio::pageCountAtClose(3, 7));
    ASSERT_TRUE(config.save());
    // Sections read from the file come first in their order, then url and designer; every line
    // ends in CRLF and every section ends with a blank line.
    EXPECT_EQ(contentsOf(file), "[version]\r\nStyle=2.1\r\n\r\n"
                                "[UI_XML_UserData]\r\nZeta=1\r\nalpha=two words\r\n\r\n"
                                "[position]\r\nMaxTxtSize=300\r\nx=0\r\ny=12\r\nw=1012\r\nh=835\r\n"
                                "ExpanderAdviceObj=230\r\n\r\n"
                                "[url]\r\nLastPath=/home/a/projects/demo/\r\nLastFile=\r\n\r\n"
                                "[designer]\r\nGrid=1\r\nPageCount=7\r\n\r\n");

    const studio::StudioConfig reread(file);
    EXPECT_EQ(reread.LastFile(), QStringLiteral("index.ui"))
        << "an empty last file is the entry page";
    EXPECT_EQ(reread.x(), 0) << "a window closed left of the screen is stored at 0";
    EXPECT_TRUE(reread.Grid());
}

// Traced through the table: an absent count takes the page count (4), a count at or above the
// pages stays (1000, 7), 3 with 7 pages becomes 12, and 0 with 0 pages stays 0.
TEST(StudioConfig, ThePageCountNeverFallsBelowThePages) {
    const struct {
        std::optional<int> stored;
        int pages;
        int afterOpen;
    } cases[] = {
        {std::nullopt, 4, 4}, {1000, 4, 1000}, {7, 7, 7}, {3, 7, 12}, {0, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(studio::pageCountAfterOpen(c.stored, c.pages), c.afterOpen)
            << c.stored.value_or(-1) << " " << c.pages;
    EXPECT_EQ(studio::pageCountAtClose(12, 7), 12);
    EXPECT_EQ(studio::pageCountAtClose(2, 7), 7);
}

// LF-only lines still parse. "abc" and an empty value read as absent, so MaxTxtSize falls back to
// 768; "yes" is not a true Grid; " 9 " with spaces reads as 9.
TEST(StudioConfig, NumbersThatAreNoNumbersReadAsAbsent) {
    TempFolder folder;
    const QString file = folder.write(QStringLiteral("StudioConfig.dat"),
                                      "[position]\nx=abc\nMaxTxtSize=\n[designer]\nGrid=yes\n"
                                      "PageCount= 9 \n");
    const studio::StudioConfig config(file);
    EXPECT_FALSE(config.x().has_value());
    EXPECT_EQ(config.MaxTxtSize(), 768);
    EXPECT_FALSE(config.Grid());
    EXPECT_EQ(config.PageCount(), 9);
}

TEST(StudioConfig, AMissingDataFolderIsMadeWithTheFile) {
    TempFolder folder;
    studio::StudioConfig config(folder.path(QStringLiteral("data/StudioConfig.dat")));
    config.setGrid(true);
    EXPECT_TRUE(config.save());
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("data/StudioConfig.dat"))));
}

// Writing a file named data makes creating the folder fail, and the error text must name the
// configuration file.
TEST(StudioConfig, AConfigurationThatCannotBeWrittenSaysWhy) {
    TempFolder folder;
    // A file stands where the data folder would have to be.
    folder.write(QStringLiteral("data"), "not a folder");
    studio::StudioConfig config(folder.path(QStringLiteral("data/StudioConfig.dat")));
    config.setGrid(true);
    QString error;
    EXPECT_FALSE(config.save(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("StudioConfig.dat"))) << error.toStdString();
}

} // namespace
