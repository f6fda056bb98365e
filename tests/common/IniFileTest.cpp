/*
 * Checks IniFile loading, lookup and rewriting as one sequence. Section and key names match
 * without regard to case, and a repeated key keeps its first value. A line without "=" and a ";"
 * comment are dropped. toText writes CRLF lines with a blank line after each section.
 */
#include "store/IniFile.h"

#include <gtest/gtest.h>

namespace {

TEST(IniFile, KeepsTheOrderOfSectionsAndKeysAndComparesNamesWithoutCase) {
    IniFile ini;
    ini.loadText(QStringLiteral("; comment\r\n[B]\r\nk2=v2\r\nK1 = v1 with = sign\r\n"
                                "k2=repeated\r\n[a]\r\nx=1\r\nno equals sign\r\n"));
    EXPECT_EQ(ini.keys(QStringLiteral("b")), (QStringList{"k2", "K1"}));
    EXPECT_EQ(ini.value(QStringLiteral("B"), QStringLiteral("k1")),
              QStringLiteral("v1 with = sign"));
    EXPECT_EQ(ini.value(QStringLiteral("B"), QStringLiteral("K2")), QStringLiteral("v2"));
    EXPECT_EQ(ini.value(QStringLiteral("c"), QStringLiteral("x"), QStringLiteral("none")),
              QStringLiteral("none"));

    // Setting an existing key keeps its stored spelling and place. A newline in a value is written
    // as a space, and a new section is appended at the end.
    ini.setValue(QStringLiteral("b"), QStringLiteral("K2"), QStringLiteral("new\nline"));
    ini.setValue(QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("2"));
    ini.setValue(QStringLiteral("c"), QStringLiteral("z"), QString());
    EXPECT_EQ(ini.toText(), "[B]\r\nk2=new line\r\nK1=v1 with = sign\r\n\r\n"
                            "[a]\r\nx=1\r\ny=2\r\n\r\n[c]\r\nz=\r\n\r\n");
}

} // namespace
