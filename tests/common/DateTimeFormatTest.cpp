/*
 * Tests the date and time formatting: what each token writes, 'm' as minutes after an hour,
 * switching to twelve hours, copied literals, the default text, seconds as hours, minutes and
 * seconds, and the limits on long formats and long results.
 */
#include "text/DateTimeFormat.h"
#include "text/TextLimits.h"

#include <gtest/gtest.h>

using namespace text;

namespace {

// A Tuesday afternoon, a midnight, a morning and a noon.
const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 7, 9, 45));
// midnight has no time of day, which both 'c' and the default text leave out.
const QDateTime midnight(QDate(2024, 12, 31), QTime(0, 0, 0));
// morning falls in hour 0, which twelve-hour tokens show as 12, and has 7 ms, which 'zzz' pads.
const QDateTime morning(QDate(1999, 1, 2), QTime(0, 30, 5, 7));
const QDateTime noon(QDate(2000, 10, 22), QTime(12, 0, 0));

} // namespace

// Upper-case tokens act as lower-case ones. 'y' and 'yy' both give two year digits, and 'z' and
// 'zz' give unpadded milliseconds. 'ddddd' and 'dddddd' give the short and long dates, and an
// empty format gives the 'c' form.
TEST(DateTimeFormatTest, TokensWriteTheirPartOfTheMoment) {
    const struct {
        const QDateTime &when;
        const char *format;
        const char *expected;
    } cases[] = {
        {afternoon, "yyyy-mm-dd hh:nn:ss.zzz", "2024-03-05 14:07:09.045"},
        {afternoon, "YYYY-MM-DD HH:NN:SS", "2024-03-05 14:07:09"},
        {afternoon, "yy", "24"},
        {afternoon, "y", "24"},
        {morning, "yyyy", "1999"},
        {afternoon, "m/d/yyyy", "3/5/2024"},
        {afternoon, "mm", "03"},
        {afternoon, "mmm", "Mar"},
        {afternoon, "mmmm", "March"},
        {afternoon, "d", "5"},
        {afternoon, "dd", "05"},
        {afternoon, "ddd", "Tue"},
        {afternoon, "dddd", "Tuesday"},
        {noon, "dddd", "Sunday"},
        {afternoon, "ddddd", "2024-03-05"},
        {afternoon, "dddddd", "Tuesday, March 5, 2024"},
        {afternoon, "h", "14"},
        {morning, "h", "0"},
        {morning, "hh", "00"},
        {afternoon, "n", "7"},
        {afternoon, "nn", "07"},
        {afternoon, "s", "9"},
        {afternoon, "ss", "09"},
        {afternoon, "z", "45"},
        {afternoon, "zz", "45"},
        {afternoon, "zzz", "045"},
        {morning, "zzz", "007"},
        {afternoon, "t", "14:07"},
        {afternoon, "tt", "14:07:09"},
        {afternoon, "c", "2024-03-05 14:07:09"},
        {midnight, "c", "2024-12-31"},
        {afternoon, "", "2024-03-05 14:07:09"},
        {afternoon, "yyyy/mm/dd", "2024/03/05"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), c.when),
                  QString::fromUtf8(c.expected))
            << c.format;
}

// 'm' means minutes after an hour token, even across separators or quoted text. After 'dd', or
// after a minute has already been written, it is a month again.
TEST(DateTimeFormatTest, MonthLettersRightAfterAnHourMeanMinutes) {
    const struct {
        const char *format;
        const char *expected;
    } cases[] = {
        {"hh:mm", "14:07"},       {"h:m", "14:7"},
        {"hh:mm:ss", "14:07:09"}, {"hh 'at' mm", "14 at 07"},
        {"hh dd mm", "14 05 03"}, {"hh:mm mm", "14:07 03"},
        {"mm:ss", "03:09"},       {"mmm hh:mm", "Mar 14:07"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), afternoon),
                  QString::fromUtf8(c.expected))
            << c.format;
}

// am/pm, a/p and ampm keep the letter case they are written in, and ampm writes capitals. Only an
// h before the token switches to twelve hours: 'am/pm h' keeps 14, and 'h h am/pm' changes only
// the last h. A quoted 'am/pm' is plain text.
TEST(DateTimeFormatTest, HalfOfDayTokensSwitchToTwelveHours) {
    const struct {
        const QDateTime &when;
        const char *format;
        const char *expected;
    } cases[] = {
        {afternoon, "h:nn am/pm", "2:07 pm"}, {afternoon, "h:nn AM/PM", "2:07 PM"},
        {afternoon, "h:nn Am/Pm", "2:07 Pm"}, {afternoon, "h a/p", "2 p"},
        {afternoon, "hh ampm", "02 PM"},      {morning, "h:nn am/pm", "12:30 am"},
        {morning, "hh:nn ampm", "12:30 AM"},  {morning, "h A/P", "12 A"},
        {noon, "h am/pm", "12 pm"},           {afternoon, "am/pm h", "pm 14"},
        {afternoon, "h 'am/pm'", "14 am/pm"}, {afternoon, "h h am/pm", "14 2 pm"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), c.when),
                  QString::fromUtf8(c.expected))
            << c.format;
}

// Single or double quotes are dropped. Two quoted runs side by side join, an unclosed quote runs
// to the end, and any other character passes through.
TEST(DateTimeFormatTest, QuotedAndOtherCharactersAreCopied) {
    const struct {
        const char *format;
        const char *expected;
    } cases[] = {
        {"'hh' hh", "hh 14"},
        {"\"date:\" yyyy", "date: 2024"},
        {"'it''s' d", "its 5"},
        {"yyyy年m月d日", "2024年3月5日"},
        {"[yyyy]", "[2024]"},
        {"'open", "open"},
        {"x", "x"},
        {"a", "a"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), afternoon),
                  QString::fromUtf8(c.expected))
            << c.format;
}

// An invalid moment gives empty text from both functions.
TEST(DateTimeFormatTest, DefaultTextIsTheCFormat) {
    EXPECT_EQ(DefaultDateTimeText(afternoon), QStringLiteral("2024-03-05 14:07:09"));
    EXPECT_EQ(DefaultDateTimeText(midnight), QStringLiteral("2024-12-31"));
    EXPECT_EQ(DefaultDateTimeText(QDateTime()), QString());
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy"), QDateTime()), QString());
}

// Hours do not wrap at 24, so 360000 s reads as 100 hours; a negative count gives empty text.
TEST(DateTimeFormatTest, SecondsReadAsHoursMinutesSeconds) {
    const struct {
        qint64 seconds;
        const char *expected;
    } cases[] = {
        {3725, "01:02:05"}, {360000, "100:00:00"}, {59, "00:00:59"},
        {0, "00:00:00"},    {86399, "23:59:59"},   {-5, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(secondToTime(c.seconds), QString::fromLatin1(c.expected)) << c.seconds;
}

TEST(DateTimeFormatTest, LongRunsOfOneCharacterAreCopiedWhole) {
    // Runs as long as the longest text a script may build: counting a run
    // again at each of its characters would not finish.
    const int length = MaxBuiltTextLength;
    for (const char c : {'x', 'a', '/'}) {
        const QString run(length, QLatin1Char(c));
        EXPECT_EQ(FormatDateTime(run, afternoon), run) << c;
    }
    // A whole run of 'h' counts as one hour token.
    EXPECT_EQ(FormatDateTime(QString(length, QLatin1Char('h')), afternoon), QStringLiteral("14"));
}

TEST(DateTimeFormatTest, TheTextIsCutAtTheLongestAScriptMayBuild) {
    // Each "dddddd" writes a long date of over twenty characters.
    const QString format = QStringLiteral("dddddd ").repeated(MaxBuiltTextLength / 7);
    // The format asks for far more than the limit, and the result is cut at exactly
    // MaxBuiltTextLength.
    EXPECT_EQ(FormatDateTime(format, afternoon).size(), MaxBuiltTextLength);
}
