/*
 * Checks the hand-over in LinkRequests between the threads that ask for a link operation and the
 * link thread that carries it out. Each case is a list of Steps run in order on one fresh
 * LinkRequests, all on the test thread, so the cases check the order of calls rather than real
 * concurrency. run() turns each Op into its call and turns the result into words, using word() for
 * the Outcome and Event enums and "ip:port" for the target. The test then compares those words
 * with the step's expected text.
 */
#include "net/LinkRequests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One call on the hand-over, by the asking threads (Request, Disconnect) or
// by the link thread (the others), and what it must give back.
enum class Op { Request, Disconnect, Begin, Finish, Pending, Written, Target, Connected, Dropped };

struct Step {
    Op op;
    // The message of Request and Written.
    const char *text;
    // What the call gives back, as words; empty for calls that give nothing.
    const char *expected;
    // The address of Request; the port is always the controller's.
    const char *ip = "127.0.0.1";
};

// The label is also the test's name, through the lambda at the end of the instantiation, so each
// label must be unique and be a valid gtest name.
struct HandOverCase {
    const char *label;
    std::vector<Step> steps;
};

// Every Request passes this port, so each Target step's expected text ends in ":8800".
const QString ControllerPort = QStringLiteral("8800");

// Gives an empty string only for a value outside the three listed cases, and no step expects an
// empty string from a Request or Disconnect, so such a value fails its step.
QString word(LinkRequests::Outcome outcome) {
    switch (outcome) {
    case LinkRequests::Outcome::Wake:
        return QStringLiteral("wake");
    case LinkRequests::Outcome::AlreadyWoken:
        return QStringLiteral("already woken");
    case LinkRequests::Outcome::Busy:
        return QStringLiteral("busy");
    }
    return {};
}

// SendMessage is spelled "send" in the steps; any value not listed here gives an empty string and
// fails like an unknown Outcome.
QString word(LinkRequests::Event event) {
    switch (event) {
    case LinkRequests::None:
        return QStringLiteral("none");
    case LinkRequests::Connect:
        return QStringLiteral("connect");
    case LinkRequests::SendMessage:
        return QStringLiteral("send");
    case LinkRequests::Disconnect:
        return QStringLiteral("disconnect");
    }
    return {};
}

// Calls that give nothing return an empty string, which matches the "" expected for them. Pending
// returns the waiting message itself, and the first case expects it to be empty before any
// Request.
QString run(LinkRequests &requests, const Step &step) {
    const QString text = QString::fromUtf8(step.text);
    switch (step.op) {
    case Op::Request:
        return word(requests.request(QString::fromUtf8(step.ip), ControllerPort, text));
    case Op::Disconnect:
        return word(requests.disconnect());
    case Op::Begin:
        return word(requests.begin());
    case Op::Finish:
        requests.finish();
        return {};
    case Op::Pending:
        return requests.pending();
    case Op::Written:
        requests.written(text);
        return {};
    // The braces scope the local target to this case label, which a declaration inside a switch
    // needs.
    case Op::Target: {
        const LinkRequests::Target target = requests.target();
        return target.ip + QLatin1Char(':') + target.port;
    }
    case Op::Connected:
        requests.markConnected();
        return {};
    // ARequestAfterADisconnectConnectsAgain relies on this: the first drop after Connected reports
    // "was connected" and a second drop reports "was not connected".
    case Op::Dropped:
        return requests.markDisconnected() ? QStringLiteral("was connected")
                                           : QStringLiteral("was not connected");
    }
    return {};
}

class LinkHandOver : public testing::TestWithParam<HandOverCase> {};

// Each case gets its own LinkRequests, so state passes only between the steps of one case.
// EXPECT_EQ keeps going after a mismatch, so the later steps still run on whatever state that step
// left, and the "step i" note identifies the failing step.
TEST_P(LinkHandOver, GivesWhatTheLinkThreadAndTheAskingThreadsExpect) {
    LinkRequests requests;
    const std::vector<Step> &steps = GetParam().steps;
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(run(requests, steps[i]), QString::fromUtf8(steps[i].expected)) << "step " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkHandOver,
    testing::Values(HandOverCase{"NothingToRunBeforeTheFirstRequest",
                                 {{Op::Begin, "", "none"}, {Op::Pending, "", ""}}},
                    HandOverCase{"ARequestWhileNotConnectedConnectsFirst",
                                 {{Op::Request, "A", "wake"},
                                  {Op::Begin, "", "connect"},
                                  {Op::Target, "", "127.0.0.1:8800"},
                                  {Op::Pending, "", "A"}}},
                    HandOverCase{"ARequestWhileConnectedSends",
                                 {{Op::Connected, "", ""},
                                  {Op::Request, "A", "wake"},
                                  {Op::Begin, "", "send"},
                                  {Op::Pending, "", "A"}}},
                    HandOverCase{"AWrittenMessageIsNoLongerPending",
                                 {{Op::Connected, "", ""},
                                  {Op::Request, "A", "wake"},
                                  {Op::Begin, "", "send"},
                                  {Op::Written, "A", ""},
                                  {Op::Pending, "", ""}}},
                    HandOverCase{"RequestsBeforeTheLinkThreadRunsWakeItOnceForTheNewest",
                                 {{Op::Request, "A", "wake"},
                                  {Op::Request, "B", "already woken", "127.0.0.2"},
                                  {Op::Begin, "", "connect"},
                                  {Op::Target, "", "127.0.0.2:8800"},
                                  {Op::Pending, "", "B"}}},
                    HandOverCase{"ARequestWhileBusyIsRefusedAndReplacesTheWaitingMessage",
                                 {{Op::Request, "A", "wake"},
                                  {Op::Begin, "", "connect"},
                                  {Op::Request, "B", "busy", "127.0.0.2"},
                                  {Op::Request, "C", "busy", "127.0.0.3"},
                                  {Op::Target, "", "127.0.0.3:8800"},
                                  {Op::Pending, "", "C"}}},
                    HandOverCase{"AMessageThatComesWhileAnotherIsWrittenStaysPending",
                                 {{Op::Connected, "", ""},
                                  {Op::Request, "A", "wake"},
                                  {Op::Begin, "", "send"},
                                  {Op::Pending, "", "A"},
                                  {Op::Request, "B", "busy"},
                                  {Op::Written, "A", ""},
                                  {Op::Finish, "", ""},
                                  {Op::Pending, "", "B"}}},
                    HandOverCase{"AMessageThatComesWhileConnectingIsTheOneSentOnceConnected",
                                 {{Op::Request, "A", "wake"},
                                  {Op::Begin, "", "connect"},
                                  {Op::Request, "B", "busy"},
                                  {Op::Connected, "", ""},
                                  {Op::Pending, "", "B"}}},
                    HandOverCase{"ARequestAfterTheOperationEndsWakesTheLinkThreadAgain",
                                 {{Op::Connected, "", ""},
                                  {Op::Request, "A", "wake"},
                                  {Op::Begin, "", "send"},
                                  {Op::Written, "A", ""},
                                  {Op::Finish, "", ""},
                                  {Op::Request, "B", "wake"},
                                  {Op::Request, "C", "already woken"},
                                  {Op::Begin, "", "send"},
                                  {Op::Pending, "", "C"}}},
                    HandOverCase{"TheEventIsKeptForTheNextWake",
                                 {{Op::Request, "A", "wake"},
                                  {Op::Begin, "", "connect"},
                                  {Op::Finish, "", ""},
                                  {Op::Begin, "", "connect"}}},
                    HandOverCase{"ADisconnectWakesTheLinkThread",
                                 {{Op::Connected, "", ""},
                                  {Op::Disconnect, "", "wake"},
                                  {Op::Begin, "", "disconnect"}}},
                    HandOverCase{"ADisconnectWhileBusyRunsOnTheNextWake",
                                 {{Op::Connected, "", ""},
                                  {Op::Request, "A", "wake"},
                                  {Op::Begin, "", "send"},
                                  {Op::Disconnect, "", "busy"},
                                  {Op::Finish, "", ""},
                                  {Op::Begin, "", "disconnect"}}},
                    HandOverCase{"ARequestAfterADisconnectConnectsAgain",
                                 {{Op::Connected, "", ""},
                                  {Op::Dropped, "", "was connected"},
                                  {Op::Dropped, "", "was not connected"},
                                  {Op::Request, "A", "wake"},
                                  {Op::Begin, "", "connect"}}}),
    [](const testing::TestParamInfo<HandOverCase> &info) { return std::string(info.param.label); });

} // namespace
