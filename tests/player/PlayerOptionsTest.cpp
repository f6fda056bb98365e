/*
 * Checks PlayerOptions::parse on whole command lines. A screenshot option with its value and a
 * page path are picked out, and the executable folder passed beside the arguments is kept. No
 * arguments leave the page empty, and a bad line gives no options but a non-empty error text.
 */
#include "app/PlayerOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerOptions, ThePageAndTheScreenshotAreTakenFromTheArguments) {
    QString error;
    const auto options = PlayerOptions::parse(
        {QStringLiteral("--screenshot"), QStringLiteral("/tmp/s.png"), QStringLiteral("/p/a.ui")},
        QStringLiteral("/opt/panelo"), &error);
    ASSERT_TRUE(options.has_value()) << error.toStdString();
    EXPECT_EQ(options->pageArgument, QStringLiteral("/p/a.ui"));
    EXPECT_EQ(options->screenshotPath, QStringLiteral("/tmp/s.png"));
    EXPECT_EQ(options->executableDir, QStringLiteral("/opt/panelo"));
}

TEST(PlayerOptions, NoArgumentsMeansTheEntryPage) {
    QString error;
    const auto options = PlayerOptions::parse({}, QStringLiteral("/opt"), &error);
    ASSERT_TRUE(options.has_value());
    EXPECT_TRUE(options->pageArgument.isEmpty());
}

TEST(PlayerOptions, BadOptionsAreExplained) {
    // One case is --screenshot with its value missing, the other an option the parser does not
    // know.
    const QStringList bad[] = {{QStringLiteral("--screenshot")}, {QStringLiteral("--bogus")}};
    for (const QStringList &arguments : bad) {
        QString error;
        EXPECT_FALSE(PlayerOptions::parse(arguments, QStringLiteral("/opt"), &error).has_value());
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
