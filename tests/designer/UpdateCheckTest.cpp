/*
 * Tests the update check. parseUpdateAnswer sorts a reply body into a kind, sameVersions compares
 * two version sets, and updateServer builds the server URL. UpdateCheck fetches the update path
 * from a local HttpTestServer and emits answered with an UpdateAnswer, or failed. The parameter
 * tables list the bodies and responses that are read, refused or reported as failures.
 */
#include "net/UpdateCheck.h"

#include "HttpTestServer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Kind = studio::UpdateAnswer::Kind;

// The body to parse, the kind expected, and the kernel version expected, which is empty for any
// kind but Versions.
struct AnswerCase {
    QByteArray body;
    Kind kind;
    const char *kernel;
};

class UpdateAnswers : public ::testing::TestWithParam<AnswerCase> {};

// Only a JSON object whose four members are all strings reads as Versions.
TEST_P(UpdateAnswers, AreReadOnlyWhenTheyAreTheObjectOfFourTexts) {
    const studio::UpdateAnswer answer = studio::parseUpdateAnswer(GetParam().body);
    EXPECT_EQ(answer.kind, GetParam().kind);
    EXPECT_EQ(answer.versions.kernel, QString::fromUtf8(GetParam().kernel));
}

// Spaces around the object and escaped quotes inside desc are both allowed.
const QByteArray Fine =
    R"( {"kernel_VID":"6.6","MainLib_VID":"2.1","SubLib_VID":"3.0","desc":"new \"glow\""} )";

// An HTML page is NotAnAnswer. A bare word, an array, a number or array as kernel_VID, a missing
// desc and a truncated object are each Unusable.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateAnswers,
    ::testing::Values(
        AnswerCase{Fine, Kind::Versions, "6.6"},
        // An error page: nothing changes.
        AnswerCase{"<html>502 Bad Gateway</html>", Kind::NotAnAnswer, ""},
        AnswerCase{"kernel", Kind::Unusable, ""},
        AnswerCase{R"(["kernel_VID"])", Kind::Unusable, ""},
        AnswerCase{R"({"kernel_VID":6.6,"MainLib_VID":"2","SubLib_VID":"3","desc":""})",
                   Kind::Unusable, ""},
        AnswerCase{R"({"kernel_VID":["6"],"MainLib_VID":"2","SubLib_VID":"3","desc":""})",
                   Kind::Unusable, ""},
        AnswerCase{R"({"kernel_VID":"6.6","MainLib_VID":"2","SubLib_VID":"3"})", Kind::Unusable,
                   ""},
        AnswerCase{R"({"kernel_VID":"6.6",)", Kind::Unusable, ""}));

TEST(UpdateAnswers, LoseTheirDoubleQuotes) {
    // The escaped quotes around glow are dropped from desc.
    EXPECT_EQ(studio::parseUpdateAnswer(Fine).versions.desc, QStringLiteral("new glow"));
}

TEST(UpdateAnswers, EqualVersionsAreTheSame) {
    const studio::UpdateVersions installed{QStringLiteral("6.5"), QStringLiteral("2.1"),
                                           QStringLiteral("3.0"), QString()};
    studio::UpdateVersions latest = installed;
    latest.desc = QStringLiteral("anything");
    // desc does not count when versions are compared; templates does.
    EXPECT_TRUE(studio::sameVersions(latest, installed));
    latest.templates = QStringLiteral("3.1");
    EXPECT_FALSE(studio::sameVersions(latest, installed));
}

TEST(UpdateServer, IsNoneUntilOneIsSet) {
    qunsetenv("VARNEX_STUDIO_UPDATE_URL");
    EXPECT_TRUE(studio::updateServer(QString()).isEmpty());
    EXPECT_EQ(studio::updateServer(QStringLiteral("updates.example")),
              QUrl(QStringLiteral("http://updates.example")));
    qputenv("VARNEX_STUDIO_UPDATE_URL", "http://127.0.0.1:9");
    // The environment variable wins over the host passed in.
    EXPECT_EQ(studio::updateServer(QStringLiteral("updates.example")),
              QUrl(QStringLiteral("http://127.0.0.1:9")));
    // Unset again so later tests see no override.
    qunsetenv("VARNEX_STUDIO_UPDATE_URL");
}

TEST(UpdateCheck, AsksTheUpdatePathAndReadsTheAnswer) {
    HttpTestServer server;
    // The check asks this path under the server's URL.
    server.serve(QStringLiteral("/update/app/panelo_studio/"), Fine);
    studio::UpdateCheck check;
    QSignalSpy answered(&check, &studio::UpdateCheck::answered);
    check.CheckNewVersion(QUrl(server.url()));
    ASSERT_TRUE(answered.wait(5000));
    // effects carries MainLib_VID, "2.1" in Fine; the signal's first argument holds the
    // UpdateAnswer as a variant.
    EXPECT_EQ(answered.constFirst().constFirst().value<studio::UpdateAnswer>().versions.effects,
              QStringLiteral("2.1"));
}

struct FailureCase {
    QByteArray response;
};

class UpdateFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(UpdateFailures, AreReportedAndNeverRead) {
    HttpTestServer server;
    server.answer(QStringLiteral("/update/app/panelo_studio/"), GetParam().response);
    studio::UpdateCheck check;
    QSignalSpy failed(&check, &studio::UpdateCheck::failed);
    QSignalSpy answered(&check, &studio::UpdateCheck::answered);
    check.CheckNewVersion(QUrl(server.url()));
    // Up to 15000 ms, for the 10 MiB body and the cut-short reply to end.
    ASSERT_TRUE(failed.wait(15000));
    EXPECT_TRUE(answered.isEmpty());
}

// A 10 MiB body, a 500 status whose body looks like an answer, and a reply cut short after 500 ms
// are each reported as failures and never parsed.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateFailures,
    ::testing::Values(FailureCase{HttpTestServer::ok(QByteArray(10 * 1024 * 1024, 'k'))},
                      FailureCase{"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 6\r\n"
                                  "Connection: close\r\n\r\nkernel"},
                      FailureCase{HttpTestServer::cutShort("{\"kernel_VID\"", 500)}));

TEST(UpdateCheck, WithoutAServerSaysSo) {
    studio::UpdateCheck check;
    QSignalSpy failed(&check, &studio::UpdateCheck::failed);
    // An empty URL fails at once, without waiting on the event loop.
    check.CheckNewVersion(QUrl());
    EXPECT_EQ(failed.size(), 1);
}

} // namespace
