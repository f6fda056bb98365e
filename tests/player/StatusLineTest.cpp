/*
 * Tests for StatusLine, a one-line message shown for a countdown of ticks. ShowInfoBox sets the
 * text, and its delay picks both the opacity and the number of tick() calls until the line hides.
 * A delay of 0 or less never hides on its own. HideInfoBox ends the countdown, marked by -1.
 * ShowNote shows only while no message is visible, and messages are ignored while closing.
 */
#include "runtime/StatusLine.h"

#include <gtest/gtest.h>

namespace {

struct ShowCase {
    int delays;
    qreal opacity;
    // Number of ticks the loop below counts until the line hides.
    int ticksUntilHidden; // -1: never hides
};

class StatusLineShow : public ::testing::TestWithParam<ShowCase> {};

TEST_P(StatusLineShow, OpacityAndCountdownFollowTheDelay) {
    const ShowCase c = GetParam();
    StatusLine line;
    line.ShowInfoBox(QStringLiteral("hello"), 0, 0, c.delays);
    EXPECT_TRUE(line.isVisible());
    EXPECT_DOUBLE_EQ(line.rectangleOpacity(), c.opacity);
    EXPECT_EQ(line.text(), QStringLiteral("hello"));

    int ticks = 0;
    // The cap of 50 lets cases that never hide end; they then report -1.
    while (line.isVisible() && ticks < 50) {
        line.tick();
        ++ticks;
    }
    EXPECT_EQ(line.isVisible() ? -1 : ticks, c.ticksUntilHidden);
}

// Delays of 1 to 5 give opacity 0.45 and delays of 6 or more give 0.95, each hiding after exactly
// that many ticks. Delays of 0 and -1 give 0.95 and never hide.
INSTANTIATE_TEST_SUITE_P(Delays, StatusLineShow,
                         ::testing::Values(ShowCase{1, 0.45, 1}, ShowCase{5, 0.45, 5},
                                           ShowCase{6, 0.95, 6}, ShowCase{30, 0.95, 30},
                                           ShowCase{0, 0.95, -1}, ShowCase{-1, 0.95, -1}),
                         [](const ::testing::TestParamInfo<ShowCase> &info) {
                             const int d = info.param.delays;
                             // A minus sign is not allowed in a test name, so -1 is named
                             // "minus1".
                             return d < 0 ? std::string("minus1") : std::to_string(d);
                         });

TEST(StatusLine, EmptyTextsAndMessagesWhileClosingAreIgnored) {
    StatusLine line;
    line.ShowInfoBox(QStringLiteral("first"), 0, 0, 3);
    // Empty text is ignored, and the running countdown of 3 stays.
    line.ShowInfoBox(QString(), 0, 0, 0);
    EXPECT_EQ(line.text(), QStringLiteral("first"));
    EXPECT_EQ(line.TimerinfoBoxDelayS(), 3);

    // While closing, new messages leave the shown text unchanged.
    line.setClosing(true);
    line.ShowInfoBox(QStringLiteral("late"), 0, 0, 0);
    EXPECT_EQ(line.text(), QStringLiteral("first"));
}

TEST(StatusLine, HideStopsTheCountdown) {
    StatusLine line;
    line.ShowInfoBox(QStringLiteral("x"), 0, 0, 4);
    line.HideInfoBox();
    EXPECT_FALSE(line.isVisible());
    // -1 marks that no countdown is running.
    EXPECT_EQ(line.TimerinfoBoxDelayS(), -1);
}

} // namespace

TEST(StatusLine, NotesWaitUntilTheMessageShownHasGone) {
    StatusLine line;
    line.ShowNote(QStringLiteral("Connecting"), 2);
    EXPECT_EQ(line.text(), QStringLiteral("Connecting"));
    line.ShowInfoBox(QStringLiteral("picture error"), 0, 0, 3);
    EXPECT_EQ(line.text(), QStringLiteral("picture error")) << "a message replaces a note";

    // A note is not shown while a message is still counting down.
    line.ShowNote(QStringLiteral("Connected."), 2);
    EXPECT_EQ(line.text(), QStringLiteral("picture error"));
    // After two ticks the 3-tick message has one tick left.
    line.tick();
    line.tick();
    line.ShowNote(QStringLiteral("Connected."), 2);
    EXPECT_EQ(line.text(), QStringLiteral("picture error")) << "still shown for one more tick";

    // The third tick hides the message, and from then on a note is shown.
    line.tick();
    EXPECT_FALSE(line.isVisible());
    line.ShowNote(QStringLiteral("Disconnected."), 2);
    EXPECT_TRUE(line.isVisible());
    EXPECT_EQ(line.text(), QStringLiteral("Disconnected."));
    // A delay of 0 never hides on its own; closing it by hand frees the line for the next note.
    line.ShowInfoBox(QStringLiteral("another error"), 0, 0, 0);
    line.HideInfoBox();
    line.ShowNote(QStringLiteral("Connecting"), 2);
    EXPECT_EQ(line.text(), QStringLiteral("Connecting")) << "a message closed by hand is gone";
}
