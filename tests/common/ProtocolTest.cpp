/*
 * Tests the controller wire helpers. toAscii narrows text to seven-bit bytes, portOf reads a port
 * number with 8800 as the fallback, and parseReport, isReport and forbidsPanel read a state report
 * into lines and flags.
 */
#include "protocol/StateReport.h"
#include "protocol/WireText.h"

#include <gtest/gtest.h>

using namespace protocol;

namespace {

TEST(ProtocolTest, TextForTheControllerIsSevenBitWithOneQuestionMarkACharacter) {
    const struct {
        const char *text;
        QByteArray ascii;
    } cases[] = {
        {"lamp.tsk?val=1", "lamp.tsk?val=1"},
        {"灯.tsk", "?.tsk"},
        {"a\xF0\x9F\x92\xA1" "b", "a?b"},
        {"caf\xC3\xA9", "caf?"},
        {"", ""},
    };
    // Each non-ASCII character becomes a single '?', whether it takes two, three or four UTF-8
    // bytes, so the result can be shorter in bytes than the input.
    for (const auto &c : cases)
        EXPECT_EQ(toAscii(QString::fromUtf8(c.text)), c.ascii) << c.text;
    // A lone half of a pair is a character of its own.
    EXPECT_EQ(toAscii(QString(QChar(0xD83D)) + QStringLiteral("x")), QByteArray("?x"));
}

TEST(ProtocolTest, PortsOutsideTheRangeFallBackToTheControllers) {
    const struct {
        const char *text;
        quint16 port;
    } cases[] = {{"8800", 8800}, {"80", 80},     {" 81 ", 81},   {"65535", 65535},
                 {"70000", 8800}, {"0", 8800},   {"-1", 8800},   {"", 8800},
                 {"x80", 8800},   {"80.5", 8800}};
    // Spaces around the digits are accepted. Zero, negatives, values above 65535 and text that is
    // not a whole number all fall back to 8800.
    for (const auto &c : cases)
        EXPECT_EQ(portOf(QString::fromUtf8(c.text)), c.port) << c.text;
}

TEST(ProtocolTest, AReportGivesTheLinesThatCarrySomething) {
    const QString report = QStringLiteral(
        "@RTD_BEGIN\r\nLamp1|on|100\r\n|no name|5\r\nshort|x\nText|a b| 42 |extra|more|rest\r"
        "Dim||abc\n_-_run|print(1)|0\r\n\r\n");
    // Lines are split on CR LF, LF or a lone CR. The marker line, lines with an empty name and
    // lines with fewer than three fields are dropped. Fields after the third are kept only in the
    // raw text, and a name starting with _-_ sets the flag.
    const QList<ReportLine> lines = parseReport(report);
    const QList<ReportLine> expected = {
        {"Lamp1", "on", 100, false, "Lamp1|on|100"},
        {"Text", "a b", 42, false, "Text|a b| 42 |extra|more|rest"},
        {"Dim", "", -1, false, "Dim||abc"},
        {"_-_run", "print(1)", 0, true, "_-_run|print(1)|0"},
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(isReport(report));
    EXPECT_FALSE(forbidsPanel(report));
    EXPECT_TRUE(forbidsPanel(QStringLiteral("@RTD_BEGIN\n_ForbALL|1|1")));
    // Alpha must lie from 0 to 100. Both 101 and -1 become -1, as does text that is not a number.
    const QList<ReportLine> alphas = parseReport(QStringLiteral("a|t|101\nb|t|-1\nc|t|7"));
    ASSERT_EQ(alphas.size(), 3);
    EXPECT_EQ(alphas.at(0).alpha, -1);
    EXPECT_EQ(alphas.at(1).alpha, -1);
    EXPECT_EQ(alphas.at(2).alpha, 7);
}

} // namespace
