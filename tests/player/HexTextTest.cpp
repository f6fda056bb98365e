/*
 * Checks how net::HexStrToStr turns script hex text into bytes: blanks, tabs and commas separate
 * digits, digits pair across blanks ("1 2 3" gives two bytes), and text with no hex digits gives
 * nothing.
 */
#include "net/HexText.h"

#include <gtest/gtest.h>

namespace {

TEST(HexText, HexadecimalTextBecomesTheBytesAScriptMeant) {
    const struct {
        const char *text;
        QByteArray bytes;
    } cases[] = {
        {"01 0A ff", QByteArray("\x01\x0A\xFF", 3)},
        {"1 2 3", QByteArray("\x12\x03", 2)},
        {"F", QByteArray("\x0F", 1)},
        {"", QByteArray()},
        {"zz", QByteArray()},
        {"0x1F", QByteArray("\x00\x1F", 2)},
        {"A,B", QByteArray("\x0A\x0B", 2)},
        {"\t7f\t", QByteArray("\x7F", 1)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(net::HexStrToStr(QString::fromLatin1(c.text)), c.bytes) << c.text;
}

} // namespace
