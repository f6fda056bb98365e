/*
 * Tests CodeTips on its own, without a widget: the filter driven by caretOn(line, text), the
 * placeholder rule by line count, and counting over a large list. shownTips pairs tips() with the
 * shown() flags by index to list the visible tips in order. Each CaretCase replays its caret moves
 * in order on one CodeTips, because a filter set by an earlier move can survive later ones.
 */
#include "project/CodeTips.h"

#include "SomeCodeTips.h"

#include <gtest/gtest.h>

using studio::CodeTips;

namespace {

const QStringList SomeTips = someCodeTips();

// The tips shown, in list order.
QStringList shownTips(const CodeTips &tips) {
    QStringList shown;
    // Assumes shown() has one flag per tip, at the same index.
    for (int i = 0; i < int(tips.tips().size()); ++i) {
        if (tips.shown().at(i))
            shown.append(tips.tips().at(i));
    }
    return shown;
}

struct CaretCase {
    const char *what;
    // Typed one after the other: line index and the line's text.
    QList<QPair<int, QString>> carets;
    QStringList shown;
};

void PrintTo(const CaretCase &c, std::ostream *out) {
    *out << c.what;
}

class CaretFilter : public testing::TestWithParam<CaretCase> {};

TEST_P(CaretFilter, ShowsTheTipsThatContainTheCaretsLine) {
    CodeTips tips(SomeTips);
    for (const auto &[line, text] : GetParam().carets)
        tips.caretOn(line, text);
    EXPECT_EQ(shownTips(tips), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    CodeTips, CaretFilter,
    testing::Values(
        CaretCase{"nothing typed shows every tip in file order", {}, SomeTips},
        CaretCase{"se on line 3", {{2, QStringLiteral("se")}}, {SomeTips[0], SomeTips[3]}},
        CaretCase{"letter case does not matter", {{1, QStringLiteral("SLEEP")}}, {SomeTips[1]}},
        CaretCase{"typing on the first line leaves the filter",
                  {{2, QStringLiteral("se")}, {0, QStringLiteral("Sleep")}},
                  {SomeTips[0], SomeTips[3]}},
        CaretCase{"the first line alone never filters", {{0, QStringLiteral("zzz")}}, SomeTips},
        CaretCase{
            "an empty line shows all again", {{2, QStringLiteral("se")}, {3, QString()}}, SomeTips},
        CaretCase{"a line matching nothing shows nothing", {{1, QStringLiteral("qqq")}}, {}}));

TEST(CodeTips, ThePlaceholderStandsBesideCodeOfFewerThanFiveLines) {
    const struct {
        int lines;
        bool shown;
    } cases[] = {{1, true}, {4, true}, {5, false}, {6, false}};
    for (const auto &c : cases)
        EXPECT_EQ(CodeTips::placeholderShown(c.lines), c.shown) << c.lines;
}

TEST(CodeTips, TenThousandTipsAreFilteredAndCounted) {
    QStringList many;
    for (int i = 0; i < 10000; ++i)
        many.append(QStringLiteral("Call%1(\"x\")").arg(i));
    CodeTips tips(many);
    // caretOn returns whether the shown set changed. The same text on another line changes
    // nothing, and an empty line restores all 10000 tips.
    EXPECT_TRUE(tips.caretOn(1, QStringLiteral("call99")));
    // Call99, Call990..Call999, Call9900..Call9999.
    EXPECT_EQ(tips.shownCount(), 1 + 10 + 100);
    EXPECT_FALSE(tips.caretOn(2, QStringLiteral("call99")));
    EXPECT_TRUE(tips.caretOn(2, QString()));
    EXPECT_EQ(tips.shownCount(), 10000);
}

} // namespace
