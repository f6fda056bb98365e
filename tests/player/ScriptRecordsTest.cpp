/*
 * Tests for ScriptRecords, which stores integer and text records by index and reads 0 or an empty
 * string for any index never stored. Indexes below zero or from 1,000,001 up are refused by both
 * kinds of save. Texts share one byte budget that replacing or shortening a text gives back. Two
 * threads storing different indexes at once are expected to lose nothing.
 */
#include "script/ScriptRecords.h"

#include <QThread>

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

TEST(ScriptRecords, IndexesFromZeroGrowOnDemandAndReadEmptyWhenNeverStored) {
    ScriptRecords records;
    EXPECT_EQ(records.Lua_GetIntRecord(0), 0);
    EXPECT_TRUE(records.Lua_SaveIntRecord(0, 7));
    // Storing at 500 also checks that storage grows on demand past indexes never written.
    EXPECT_EQ(records.Lua_SaveStrRecord(500, QStringLiteral("five hundred")),
              ScriptRecords::Stored::Yes);
    EXPECT_EQ(records.Lua_GetIntRecord(0), 7);
    EXPECT_EQ(records.Lua_GetIntRecord(99), 0);
    EXPECT_EQ(records.Lua_GetStrRecord(500), QStringLiteral("five hundred"));
    EXPECT_EQ(records.Lua_GetStrRecord(499), QString());
    EXPECT_EQ(records.Lua_GetStrRecord(100000), QString());

    // Negative indexes and any index from 1,000,001 upward are refused; reading one of them gives
    // 0.
    const int refused[] = {-1, INT_MIN, 1'000'001, INT_MAX};
    for (int index : refused) {
        EXPECT_FALSE(records.Lua_SaveIntRecord(index, 1)) << index;
        EXPECT_EQ(records.Lua_SaveStrRecord(index, QStringLiteral("x")),
                  ScriptRecords::Stored::BadIndex)
            << index;
        EXPECT_EQ(records.Lua_GetIntRecord(index), 0) << index;
    }
}

TEST(ScriptRecords, TextsShareOneBudgetThatReplacingAndShorteningGiveBack) {
    ScriptRecords records;
    // TextBudgetBytes / 8 characters. As the next asserts show, four of these fill the budget, so
    // each costs a quarter of it.
    const QString quarter(ScriptRecords::TextBudgetBytes / 8, QLatin1Char('x'));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(records.Lua_SaveStrRecord(i, quarter), ScriptRecords::Stored::Yes) << i;
    // A one-character text no longer fits. It is reported as BudgetFull and leaves index 4 empty.
    EXPECT_EQ(records.Lua_SaveStrRecord(4, QStringLiteral("y")), ScriptRecords::Stored::BudgetFull);
    EXPECT_EQ(records.Lua_GetStrRecord(4), QString());
    // Replacing a text counts only the difference.
    EXPECT_EQ(records.Lua_SaveStrRecord(3, quarter), ScriptRecords::Stored::Yes);
    // An empty text gives back index 3's quarter, which leaves room for "y".
    EXPECT_EQ(records.Lua_SaveStrRecord(3, QString()), ScriptRecords::Stored::Yes);
    EXPECT_EQ(records.Lua_SaveStrRecord(4, QStringLiteral("y")), ScriptRecords::Stored::Yes);
    // Integer records are not limited by the text budget.
    EXPECT_TRUE(records.Lua_SaveIntRecord(5, 1));
}

TEST(ScriptRecords, TwoScriptsStoringAtOnceLoseNothing) {
    ScriptRecords records;
    constexpr int PerScript = 2000;
    auto script = [&records](int first) {
        return QThread::create([&records, first] {
            // One thread stores the even indexes 0 to 3998 and the other the odd ones 1 to 3999,
            // so no index is written twice while storage grows under both.
            for (int i = first; i < 2 * PerScript; i += 2) {
                records.Lua_SaveIntRecord(i, i);
                records.Lua_SaveStrRecord(i, QString::number(i));
            }
        });
    };
    std::unique_ptr<QThread> even(script(0));
    std::unique_ptr<QThread> odd(script(1));
    even->start();
    odd->start();
    ASSERT_TRUE(even->wait(10000));
    ASSERT_TRUE(odd->wait(10000));
    // Reading every index back shows that neither thread's stores were lost.
    for (int i = 0; i < 2 * PerScript; ++i) {
        ASSERT_EQ(records.Lua_GetIntRecord(i), i);
        ASSERT_EQ(records.Lua_GetStrRecord(i), QString::number(i));
    }
}

} // namespace
