/*
 * Tests the text forms that page attributes use for integers, signed ARGB colours, flags and
 * rounded numbers. It also checks that each write function gives text its read function turns back
 * into the same value.
 */
#include "page/ValueForms.h"

#include <gtest/gtest.h>

#include <limits>

using namespace page;

TEST(ValueFormsTest, IntegersReadLikeTheWrittenForm) {
    // Hex takes up to 32 bits and wraps into signed form, so $FFFFFFFF is -1 and $80000000 is the
    // minimum, while nine hex digits are rejected. Decimal text must fit int32 outright.
    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    // Leading spaces are skipped, but trailing or inner spaces reject the text. $, x, X, 0x and 0X
    // start hex, and a sign may come before the prefix.
    const struct {
        const char *text;
        std::optional<int32_t> expected;
    } cases[] = {
        {"42", 42},
        {"-42", -42},
        {"+7", 7},
        {"007", 7},
        {"   15", 15},
        {"15 ", std::nullopt},
        {"1 5", std::nullopt},
        {"$1F", 31},
        {"x1f", 31},
        {"X1F", 31},
        {"0x10", 16},
        {"0X10", 16},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$80000000", min},
        {"$100000000", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"$1G", std::nullopt},
        {"12.5", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"2147483647", max},
        {"2147483648", std::nullopt},
        {"-2147483648", min},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(parseInteger(text), c.expected) << '"' << c.text << '"';
        // readInteger returns the fallback, here 12, in exactly the cases where parseInteger gives
        // nothing.
        EXPECT_EQ(readInteger(text, 12), c.expected.value_or(12)) << '"' << c.text << '"';
    }
}

// A colour is the signed decimal of its ARGB word, so 4278190080, which is 0xFF000000 as unsigned,
// is out of range and yields the fallback. Hex text reads as the raw bits.
TEST(ValueFormsTest, ColoursAreSignedArgb) {
    const struct {
        const char *text;
        uint32_t fallback;
        uint32_t expected;
    } cases[] = {
        {"-16777216", 0, 0xFF000000},
        {"-1", 0, 0xFFFFFFFF},
        {"0", 0xFFFFFFFF, 0},
        {"$FF000000", 0, 0xFF000000},
        {"4278190080", 0x12345678, 0x12345678},
        {"", 0xFFFFFFFF, 0xFFFFFFFF},
        {"abc", 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readColour(QString::fromUtf8(c.text), c.fallback), c.expected) << c.text;
}

TEST(ValueFormsTest, BothFlagForms) {
    const struct {
        const char *text;
        bool exactTrue;
        bool trueAnyCase;
    } cases[] = {
        {"true", true, true},    {"True", false, true}, {"TRUE", false, true},
        {"false", false, false}, {"", false, false},    {" true", false, false},
        {"1", false, false},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // One form accepts only lowercase true and the other accepts any case. Neither trims
        // spaces or accepts 1.
        EXPECT_EQ(readFlagExactTrue(text), c.exactTrue) << '"' << c.text << '"';
        EXPECT_EQ(readFlagTrueAnyCase(text), c.trueAnyCase) << '"' << c.text << '"';
    }
}

TEST(ValueFormsTest, WrittenValuesReadBackAsThemselves) {
    // Colours with the top bit clear and with it set both survive the signed round trip.
    for (const uint32_t argb : {0xFF000000u, 0xFFFFFFFFu, 0u, 0x80FF8000u, 0x7FFFFFFFu}) {
        EXPECT_EQ(readColour(writeColour(argb), 1), argb) << writeColour(argb).toStdString();
    }
    EXPECT_EQ(writeColour(0xFF000000u), QStringLiteral("-16777216"));
    for (const int32_t value : {0, -1, 2147483647, int32_t(-2147483647 - 1)})
        EXPECT_EQ(readInteger(writeInteger(value), 7), value);
    for (const bool on : {true, false}) {
        EXPECT_EQ(readFlagExactTrue(writeFlagExactTrue(on)), on);
        EXPECT_EQ(readFlagTrueAnyCase(writeFlagTrueAnyCase(on)), on);
    }
    // writeRounded rounds halves to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Other values
    // go to the nearest whole number, so 10.49 gives 10 and -0.6 gives -1.
    const struct {
        double value;
        const char *written;
    } rounded[] = {{2.5, "2"}, {3.5, "4"}, {-2.5, "-2"}, {10.49, "10"}, {-0.6, "-1"}};
    for (const auto &c : rounded)
        EXPECT_EQ(writeRounded(c.value), QString::fromUtf8(c.written)) << c.value;
}
