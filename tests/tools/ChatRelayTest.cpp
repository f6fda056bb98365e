/*
 * Tests the chat relay, its account files, its report parsing, and the gateway between the relay
 * and a controller, all over real loopback sockets. Relay starts a RelayServer on a free port.
 * Each Client connects, parses incoming frames with ChatFrameReader into received, and hands them
 * out in order through next(), waiting on readyRead as needed. Expected messages are built as JSON
 * and compared as compact text. RelayLog reads the relay's event signal to see why connections
 * were cut, and FakeController accepts the gateway's link and records the raw task bytes sent over
 * it.
 */
#include "Accounts.h"
#include "Gateway.h"
#include "RelayServer.h"
#include "TempFolder.h"
#include "protocol/ChatFrame.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

using protocol::ChatFields;
using protocol::chatFrame;

namespace {

// Three accounts: the panel and other users, and gateway1, the login ChatRelayGateway uses.
Accounts testAccounts() {
    Accounts accounts;
    accounts.add({QStringLiteral("panel"), QStringLiteral("secret")});
    accounts.add({QStringLiteral("other"), QStringLiteral("pw")});
    accounts.add({QStringLiteral("gateway1"), QStringLiteral("gw")});
    return accounts;
}

// Messages compared as their compact text, which reads well when a test fails.
QString text(const QJsonObject &message) {
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

// QJsonObject keeps its keys sorted, so the order of the fields list does not matter to the
// comparison.
QString expected(const ChatFields &fields) {
    QJsonObject message;
    for (const auto &[key, value] : fields)
        message.insert(key, value);
    return text(message);
}

const ChatFields kAskForLogin = {{"Type", "Login"}};

// Polls every 10 ms while events run, and gives up after 5 s.
bool waitUntil(const std::function<bool()> &done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 5000)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// The relay on a free port of 127.0.0.1.
struct Relay {
    RelayServer server;

    explicit Relay(const RelayLimits &limits = RelayLimits()) : server(testAccounts(), limits) {
        // Port 0 lets the system pick a free port, which port() then reports.
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    }
};

// A user's end of the link: every message that arrived, in order.
struct Client {
    QTcpSocket socket;
    protocol::ChatFrameReader reader;
    QList<QJsonObject> received;
    // How many messages of received earlier next() calls have handed out.
    qsizetype taken = 0;

    explicit Client(quint16 port) {
        QObject::connect(&socket, &QTcpSocket::readyRead,
                         [this] { received += reader.read(socket.readAll()); });
        socket.connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(socket.waitForConnected(2000));
    }

    // Messages already received count, so it returns at once when enough are there; a single quiet
    // spell of timeoutMs fails it.
    bool waitForMessages(qsizetype count, int timeoutMs = 2000) {
        QSignalSpy spy(&socket, &QTcpSocket::readyRead);
        while (received.size() < count) {
            if (!spy.wait(timeoutMs))
                return false;
        }
        return true;
    }

    // The first message no test step has looked at yet.
    QString next() {
        // Returns "(nothing)" instead of failing, so the comparison that uses it shows what was
        // missing.
        if (!waitForMessages(taken + 1))
            return QStringLiteral("(nothing)");
        return text(received.at(taken++));
    }

    void send(const QByteArray &bytes) {
        socket.write(bytes);
        socket.flush();
    }

    // Takes the relay's request on connecting, then logs in.
    QString logIn(const char *user, const char *password) {
        // Any first message other than the login request, such as one already taken, gives a
        // marker string that the caller's comparison reports.
        if (next() != expected(kAskForLogin))
            return QStringLiteral("(no login request)");
        send(protocol::chatLogin(QString::fromUtf8(user), QString::fromUtf8(password)));
        return next();
    }
};

// The auth answer to a login that worked; status 0 marks a refusal.
const QString kLoggedIn = expected({{"Type", "auth"}, {"status", "1"}});

TEST(ChatRelay, AsksForALoginOnConnect) {
    Relay relay;
    Client client(relay.server.port());
    EXPECT_EQ(client.next(), expected(kAskForLogin));
}

struct LoginCase {
    const char *user;
    const char *password;
    const char *status;
};

class ChatRelayLogin : public testing::TestWithParam<LoginCase> {};

// After a refused login the relay answers a Ping with the login request again instead of closing
// the connection.
TEST_P(ChatRelayLogin, AnswersWithTheOutcome) {
    Relay relay;
    Client client(relay.server.port());
    const LoginCase &login = GetParam();
    EXPECT_EQ(client.logIn(login.user, login.password),
              expected({{"Type", "auth"}, {"status", login.status}}));
    // Only a login that worked lets the client do anything else.
    client.send(protocol::chatPing(QString::fromUtf8(login.user), QStringLiteral("x")));
    EXPECT_EQ(client.next(),
              QLatin1String(login.status) == QLatin1String("1")
                  ? expected({{"Type", "Pong"}, {"From", "relay"}, {"To", login.user}})
                  : expected(kAskForLogin));
}

// Only the exact user and password succeed: a wrong or empty password, the user name in another
// case, and an unknown or empty user are all refused.
INSTANTIATE_TEST_SUITE_P(
    ChatRelay, ChatRelayLogin,
    testing::Values(LoginCase{"panel", "secret", "1"}, LoginCase{"panel", "wrong", "0"},
                    LoginCase{"panel", "", "0"}, LoginCase{"PANEL", "secret", "0"},
                    LoginCase{"nobody", "secret", "0"}, LoginCase{"", "", "0"}));

class ChatRelayBeforeLogin : public testing::TestWithParam<QByteArray> {};

// A message, ping, pong, unknown type or empty frame sent before any login each gets the login
// request back.
TEST_P(ChatRelayBeforeLogin, AnswersWithALoginRequest) {
    Relay relay;
    Client client(relay.server.port());
    ASSERT_EQ(client.next(), expected(kAskForLogin));
    client.send(GetParam());
    EXPECT_EQ(client.next(), expected(kAskForLogin));
}

INSTANTIATE_TEST_SUITE_P(
    ChatRelay, ChatRelayBeforeLogin,
    testing::Values(protocol::chatMessage(QStringLiteral("panel"), QStringLiteral("other"),
                                          QStringLiteral("lamp1_on.tsk")),
                    protocol::chatPing(QStringLiteral("panel"), QStringLiteral("other")),
                    protocol::chatPong(QStringLiteral("panel"), QStringLiteral("other")),
                    chatFrame({{"Type", "UI"}}), chatFrame({})));

struct RouteCase {
    ChatFields sent;
    const char *kind;
};

class ChatRelayRouting : public testing::TestWithParam<RouteCase> {};

// The rows differ in the case of Type, in a false or missing From, and in whether mType is given.
// The receiver always gets Type Msg, with mType 1 when none was sent and without VerID.
TEST_P(ChatRelayRouting, PassesMessagesToTheReceiver) {
    Relay relay;
    Client sender(relay.server.port());
    Client receiver(relay.server.port());
    ASSERT_EQ(sender.logIn("panel", "secret"), kLoggedIn);
    ASSERT_EQ(receiver.logIn("other", "pw"), kLoggedIn);
    sender.send(chatFrame(GetParam().sent));
    // The sender is who logged in, whatever the message says.
    EXPECT_EQ(receiver.next(), expected({{"Type", "Msg"},
                                         {"From", "panel"},
                                         {"To", "other"},
                                         {"mType", GetParam().kind},
                                         {"Msg", QStringLiteral("开灯 lamp1_on.tsk?val=1")}}));
}

INSTANTIATE_TEST_SUITE_P(
    ChatRelay, ChatRelayRouting,
    testing::Values(RouteCase{{{"Type", "Msg"},
                               {"From", "panel"},
                               {"To", "other"},
                               {"Msg", QStringLiteral("开灯 lamp1_on.tsk?val=1")},
                               {"VerID", "V2"}},
                              "1"},
                    RouteCase{{{"Type", "msg"},
                               {"From", "someone"},
                               {"To", "other"},
                               {"mType", "0"},
                               {"Msg", QStringLiteral("开灯 lamp1_on.tsk?val=1")}},
                              "0"},
                    RouteCase{{{"Type", "MSG"},
                               {"To", "other"},
                               {"mType", "2"},
                               {"Msg", QStringLiteral("开灯 lamp1_on.tsk?val=1")}},
                              "2"}));

// A known user who is not connected (other) and an unknown one (ghost) bring back the same offline
// notice.
TEST(ChatRelay, AnswersMessagesToUsersNotConnected) {
    Relay relay;
    Client sender(relay.server.port());
    ASSERT_EQ(sender.logIn("panel", "secret"), kLoggedIn);
    for (const QString &receiver : {QStringLiteral("other"), QStringLiteral("ghost")}) {
        sender.send(protocol::chatMessage(QStringLiteral("panel"), receiver,
                                          QStringLiteral("lamp1_on.tsk")));
        EXPECT_EQ(sender.next(),
                  expected({{"Type", "Msg"}, {"mType", "0"}, {"Msg", receiver + " is offline"}}));
    }
}

// Sends only after the relay reports the disconnect, so the notice shows the relay forgot other
// rather than racing the closing socket.
TEST(ChatRelay, ForgetsUsersThatLeave) {
    Relay relay;
    Client sender(relay.server.port());
    ASSERT_EQ(sender.logIn("panel", "secret"), kLoggedIn);
    // The spy exists before the receiver connects, so its disconnect event is caught.
    QSignalSpy events(&relay.server, &RelayServer::event);
    {
        Client receiver(relay.server.port());
        ASSERT_EQ(receiver.logIn("other", "pw"), kLoggedIn);
    }
    ASSERT_TRUE(waitUntil([&] {
        return !events.isEmpty() && events.last().at(0).toString() == QLatin1String("disconnect");
    }));
    sender.send(protocol::chatMessage(QStringLiteral("panel"), QStringLiteral("other"),
                                      QStringLiteral("lamp1_on.tsk")));
    EXPECT_EQ(sender.next(),
              expected({{"Type", "Msg"}, {"mType", "0"}, {"Msg", "other is offline"}}));
}

TEST(ChatRelay, ANewerLoginTakesOverTheUser) {
    Relay relay;
    Client older(relay.server.port());
    Client newer(relay.server.port());
    Client sender(relay.server.port());
    ASSERT_EQ(older.logIn("other", "pw"), kLoggedIn);
    ASSERT_EQ(newer.logIn("other", "pw"), kLoggedIn);
    ASSERT_EQ(sender.logIn("panel", "secret"), kLoggedIn);
    sender.send(protocol::chatMessage(QStringLiteral("panel"), QStringLiteral("other"),
                                      QStringLiteral("hello")));
    EXPECT_EQ(newer.next(), expected({{"Type", "Msg"},
                                      {"From", "panel"},
                                      {"To", "other"},
                                      {"mType", "1"},
                                      {"Msg", "hello"}}));
    // The older connection has lost its user, so a Ping gets the login request. Its three messages
    // are that request, its auth answer and this one, so nothing meant for other reached it.
    older.send(protocol::chatPing(QStringLiteral("other"), QStringLiteral("x")));
    EXPECT_EQ(older.next(), expected(kAskForLogin));
    EXPECT_EQ(older.received.size(), 3);
}

TEST(ChatRelay, AnswersPingsWithAPongToTheSender) {
    Relay relay;
    Client client(relay.server.port());
    ASSERT_EQ(client.logIn("panel", "secret"), kLoggedIn);
    // A Ping to another user, to relay or to nobody is answered by the relay to the sender alone.
    for (const QString &to : {QStringLiteral("other"), QStringLiteral("relay"), QString()}) {
        client.send(protocol::chatPing(QStringLiteral("panel"), to));
        EXPECT_EQ(client.next(), expected({{"Type", "Pong"}, {"From", "relay"}, {"To", "panel"}}));
    }
    // A Pong needs no answer: the next one comes from the Ping after it.
    client.send(protocol::chatPong(QStringLiteral("panel"), QStringLiteral("relay")) +
                protocol::chatPing(QStringLiteral("panel"), QStringLiteral("relay")));
    EXPECT_EQ(client.next(), expected({{"Type", "Pong"}, {"From", "relay"}, {"To", "panel"}}));
}

class ChatRelayPieces : public testing::TestWithParam<int> {};

TEST_P(ChatRelayPieces, JoinsAFrameSentInTwoPieces) {
    Relay relay;
    Client client(relay.server.port());
    ASSERT_EQ(client.next(), expected(kAskForLogin));
    const QByteArray login = protocol::chatLogin(QStringLiteral("panel"), QStringLiteral("secret"));
    // A negative parameter counts from the end, so -1 cuts just before the last byte of the login
    // frame.
    const int cut = GetParam() < 0 ? int(login.size()) + GetParam() : GetParam();
    client.send(login.left(cut));
    // Gives the relay time to read the first piece alone.
    QTest::qWait(50);
    client.send(login.mid(cut));
    EXPECT_EQ(client.next(), kLoggedIn);
}

// Inside the length, right after it, inside the message, before its last byte.
INSTANTIATE_TEST_SUITE_P(ChatRelay, ChatRelayPieces, testing::Values(2, 5, 20, -1));

// Both frames arrive in one write and must each be answered, in order.
TEST(ChatRelay, TakesTwoFramesSentAtOnce) {
    Relay relay;
    Client client(relay.server.port());
    ASSERT_EQ(client.next(), expected(kAskForLogin));
    client.send(protocol::chatLogin(QStringLiteral("panel"), QStringLiteral("secret")) +
                protocol::chatPing(QStringLiteral("panel"), QStringLiteral("relay")));
    EXPECT_EQ(client.next(), kLoggedIn);
    EXPECT_EQ(client.next(), expected({{"Type", "Pong"}, {"From", "relay"}, {"To", "panel"}}));
}

class ChatRelayGarbage : public testing::TestWithParam<QByteArray> {};

// The rows are unframed text, frames whose bodies are not usable messages, and raw bytes. Whatever
// is lost, the login's answer stays at index 1 and every later message is a Pong.
TEST_P(ChatRelayGarbage, KeepsTheConnectionUsable) {
    Relay relay;
    Client client(relay.server.port());
    ASSERT_EQ(client.logIn("panel", "secret"), kLoggedIn);
    client.send(GetParam());
    // The relay drops whatever it holds along with the garbage, so a Ping
    // that arrives in the same read is lost too; one of the later ones is not.
    const QString pong = expected({{"Type", "Pong"}, {"From", "relay"}, {"To", "panel"}});
    bool answered = false;
    // Up to ten Pings, each given 300 ms, since the first ones may go down with the garbage.
    for (int attempt = 0; attempt < 10 && !answered; ++attempt) {
        const qsizetype seen = client.received.size();
        client.send(protocol::chatPing(QStringLiteral("panel"), QStringLiteral("relay")));
        answered = client.waitForMessages(seen + 1, 300);
    }
    ASSERT_TRUE(answered);
    // received[0] is the login request.
    EXPECT_EQ(text(client.received.at(1)), kLoggedIn);
    for (qsizetype i = 2; i < client.received.size(); ++i)
        EXPECT_EQ(text(client.received.at(i)), pong);
}

INSTANTIATE_TEST_SUITE_P(ChatRelay, ChatRelayGarbage,
                         testing::Values(QByteArray("hello relay"),
                                         QByteArray("00018{\"Type\":Ping}"),
                                         QByteArray("00040{\"Type\":"), QByteArray("00010[1,2]"),
                                         QByteArray("00003{}"),
                                         QByteArray("\x00\x01\x02\xff\xfe\r\n", 8)));

// What the relay said about whom, word by word, as its log has it.
struct RelayLog {
    // Each record holds a word such as "cut" or "disconnect", then a line of text.
    QSignalSpy events;

    explicit RelayLog(const RelayServer &server) : events(&server, &RelayServer::event) {}

    QString linesFor(const char *word) const {
        QStringList lines;
        for (const QList<QVariant> &event : events) {
            if (event.at(0).toString() == QLatin1String(word))
                lines.append(event.at(1).toString());
        }
        return lines.join(u'\n');
    }
};

// The sender floods 8000-character messages at a receiver that reads nothing, until the relay logs
// a cut for other. The most the relay held is then checked against the limits of both clients.
TEST(ChatRelayLimits, CutsAReceiverThatDoesNotReadAndHoldsLittleForIt) {
    RelayLimits limits;
    limits.outgoingBytes = 64 * 1024;
    limits.partialFrameBytes = 16 * 1024;
    Relay relay(limits);
    RelayLog log(relay.server);
    Client sender(relay.server.port());
    ASSERT_EQ(sender.logIn("panel", "secret"), kLoggedIn);
    Client receiver(relay.server.port());
    ASSERT_EQ(receiver.logIn("other", "pw"), kLoggedIn);
    // From now on the receiver takes nothing from the system: once its
    // window is full, what the relay sends it stays with the relay.
    QObject::disconnect(&receiver.socket, &QTcpSocket::readyRead, nullptr, nullptr);
    // A one-byte read buffer stops Qt draining the system buffer, so the receiver's TCP window
    // fills.
    receiver.socket.setReadBufferSize(1);

    const QByteArray message = protocol::chatMessage(QStringLiteral("panel"),
                                                     QStringLiteral("other"), QString(8000, u'x'));
    // Far more than the system's buffers on both ends of the link can take.
    constexpr qint64 floodBytes = 48 * 1024 * 1024;
    qint64 sent = 0;
    qint64 mostHeld = 0;
    // Stops at the first cut line or after floodBytes, running events after each send so that the
    // relay reads and writes in between.
    while (log.linesFor("cut").isEmpty() && sent < floodBytes) {
        sender.send(message);
        sent += message.size();
        QCoreApplication::processEvents();
        // Sampled after each round; the peak is what the limits must bound.
        mostHeld = qMax(mostHeld, relay.server.bufferedBytes());
    }
    const QString cut = log.linesFor("cut");
    EXPECT_TRUE(cut.contains(QLatin1String(" other: ")) && cut.contains(QLatin1String("bytes")))
        << qPrintable(cut);
    // Each of the two clients within its own bounds.
    EXPECT_LE(mostHeld, 2 * (limits.outgoingBytes + limits.partialFrameBytes));
    // The sender goes on; the receiver is gone.
    sender.received.clear();
    sender.taken = 0;
    sender.send(protocol::chatMessage(QStringLiteral("panel"), QStringLiteral("other"),
                                      QStringLiteral("still there?")));
    EXPECT_EQ(sender.next(),
              expected({{"Type", "Msg"}, {"mType", "0"}, {"Msg", "other is offline"}}));
}

// A client that breaks a limit, after it has taken the relay's request.
enum class Breach { NeverLogsIn, FailsToLogIn, LosesItsLogin, SendsTooLongAFrame };

struct BreachCase {
    const char *label;
    Breach breach;
    // What the log says of why the relay closed the connection.
    const char *reason;
};

class ChatRelayCut : public testing::TestWithParam<BreachCase> {};

// After each breach the relay must close the socket, log a cut line that names the reason, and
// hold no buffered bytes.
TEST_P(ChatRelayCut, ClosesTheConnectionAndSaysWhy) {
    RelayLimits limits;
    limits.partialFrameBytes = 1000;
    limits.loginTime = std::chrono::milliseconds(100);
    Relay relay(limits);
    RelayLog log(relay.server);
    Client client(relay.server.port());
    // A frame begun whose end never comes.
    const QByteArray partialFrame = "09000" + QByteArray(2000, ' ');
    switch (GetParam().breach) {
    case Breach::NeverLogsIn:
        ASSERT_EQ(client.next(), expected(kAskForLogin));
        // Only 500 bytes, under the 1000-byte limit, so the cut has to come from the login time,
        // not the frame length.
        client.send(partialFrame.left(500));
        break;
    case Breach::FailsToLogIn:
        ASSERT_EQ(client.logIn("panel", "wrong"), expected({{"Type", "auth"}, {"status", "0"}}));
        break;
    case Breach::LosesItsLogin: {
        ASSERT_EQ(client.logIn("panel", "secret"), kLoggedIn);
        // The newer login takes panel over, and the old connection, no longer logged in, is cut
        // once the login time passes.
        Client newer(relay.server.port());
        ASSERT_EQ(newer.logIn("panel", "secret"), kLoggedIn);
        break;
    }
    case Breach::SendsTooLongAFrame:
        ASSERT_EQ(client.logIn("panel", "secret"), kLoggedIn);
        client.send(partialFrame);
        break;
    }
    ASSERT_TRUE(waitUntil([&] {
        return client.socket.state() == QAbstractSocket::UnconnectedState;
    })) << "the connection is still open";
    EXPECT_TRUE(log.linesFor("cut").contains(QLatin1String(GetParam().reason)))
        << qPrintable(log.linesFor("cut"));
    // Zero shows that the relay let go of the data it held for the connection.
    EXPECT_EQ(relay.server.bufferedBytes(), 0);
}

// Named by each case's label, so a failure shows which breach it was.
INSTANTIATE_TEST_SUITE_P(
    ChatRelay, ChatRelayCut,
    testing::Values(BreachCase{"NeverLogsIn", Breach::NeverLogsIn, "no login within 100 ms"},
                    BreachCase{"FailsToLogIn", Breach::FailsToLogIn, "no login within 100 ms"},
                    BreachCase{"LosesItsLogin", Breach::LosesItsLogin, "no login within 100 ms"},
                    BreachCase{"SendsTooLongAFrame", Breach::SendsTooLongAFrame,
                               "a frame longer than 1000 bytes"}),
    [](const testing::TestParamInfo<BreachCase> &info) { return std::string(info.param.label); });

TEST(ChatRelayLimits, KeepsAClientThatLoggedInInTime) {
    RelayLimits limits;
    limits.loginTime = std::chrono::milliseconds(100);
    Relay relay(limits);
    RelayLog log(relay.server);
    Client early(relay.server.port());
    ASSERT_EQ(early.logIn("panel", "secret"), kLoggedIn);
    // One that came later and did not log in is cut, so the time is past.
    Client late(relay.server.port());
    // Waiting for late to be cut proves that 100 ms have passed, so early would already be cut if
    // the login time still applied to it.
    ASSERT_TRUE(
        waitUntil([&] { return late.socket.state() == QAbstractSocket::UnconnectedState; }));
    early.send(protocol::chatPing(QStringLiteral("panel"), QStringLiteral("relay")));
    EXPECT_EQ(early.next(), expected({{"Type", "Pong"}, {"From", "relay"}, {"To", "panel"}}));
    EXPECT_FALSE(log.linesFor("cut").contains(QLatin1String("panel")));
}

struct BodyCase {
    const char *batch;
    std::optional<QString> body;
};

class ReportBody : public testing::TestWithParam<BodyCase> {};

// The body is what follows the first line break after a @RTD_BEGIN marker; \r\n, \n or \r each end
// that line. The marker may follow @Po@ but no other text. A marker alone gives an empty string,
// and no marker gives nullopt.
TEST_P(ReportBody, IsTheReportWithoutItsMarkerLine) {
    EXPECT_EQ(reportBody(QString::fromUtf8(GetParam().batch)), GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(
    ChatRelay, ReportBody,
    testing::Values(BodyCase{"@RTD_BEGIN\nLamp1|ON|100", QStringLiteral("Lamp1|ON|100")},
                    BodyCase{"@RTD_BEGIN\r\nA|x|1\r\nB|y|0\r\n",
                             QStringLiteral("A|x|1\r\nB|y|0\r\n")},
                    BodyCase{"@RTD_BEGIN\rA|x|1", QStringLiteral("A|x|1")},
                    BodyCase{"@RTD_BEGIN\n\nA|x|1", QStringLiteral("\nA|x|1")},
                    BodyCase{"@Po@@RTD_BEGIN\nA|开|1", QStringLiteral("A|开|1")},
                    BodyCase{"@RTD_BEGIN", QString()}, BodyCase{"@Po@", std::nullopt},
                    BodyCase{"_ENG=SetMode(2)", std::nullopt},
                    BodyCase{"x@RTD_BEGIN\nA|x|1", std::nullopt}));

// The file adds to the account already present. Comment and blank lines are skipped and spaces
// around a line are trimmed. The password is everything after the first colon and may be empty,
// and repeating panel with the same password is no error.
TEST(ChatRelayAccounts, ReadsAFileOfAccounts) {
    TempFolder folder;
    Accounts accounts;
    ASSERT_TRUE(accounts.add({QStringLiteral("panel"), QStringLiteral("secret")}));
    const QString path =
        folder.write(QStringLiteral("accounts"),
                     "# who may log in\r\n\r\npanel:secret\r\n  other:a:b  \n#x:y\nthird:\n");
    EXPECT_EQ(accounts.addFile(path), QString());
    EXPECT_EQ(accounts.size(), 3);
    EXPECT_TRUE(accounts.matches(QStringLiteral("other"), QStringLiteral("a:b")));
    EXPECT_TRUE(accounts.matches(QStringLiteral("third"), QString()));
    EXPECT_FALSE(accounts.matches(QStringLiteral("#x"), QStringLiteral("y")));
}

// Errors name the file and the one-based line, blank lines counted: a line without a colon, a user
// given again with another password, an empty user. A missing file's error starts with its path.
TEST(ChatRelayAccounts, TellsTheLineThatIsWrong) {
    TempFolder folder;
    const QString noColon = folder.write(QStringLiteral("a"), "panel:secret\n\npanel\n");
    const QString twice = folder.write(QStringLiteral("b"), "panel:secret\npanel:other\n");
    const QString noUser = folder.write(QStringLiteral("c"), ":secret\n");
    Accounts accounts;
    EXPECT_EQ(accounts.addFile(noColon),
              noColon + QStringLiteral(":3: expected user:password, got 'panel'"));
    EXPECT_EQ(accounts.addFile(twice),
              twice + QStringLiteral(":2: user 'panel' was given before with another password"));
    EXPECT_EQ(accounts.addFile(noUser),
              noUser + QStringLiteral(":1: expected user:password, got ':secret'"));
    EXPECT_TRUE(accounts.addFile(folder.path(QStringLiteral("missing"))).startsWith(folder.path()));
}

// Stands in for the controller: takes the gateway's connection and keeps
// what it sends.
struct FakeController {
    QTcpServer server;
    // The latest accepted connection; null until the gateway connects.
    QTcpSocket *link = nullptr;
    QByteArray received;

    FakeController() {
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            link = server.nextPendingConnection();
            // Raw bytes, not frames, so consecutive tasks read as their texts joined.
            QObject::connect(link, &QTcpSocket::readyRead, [this] { received += link->readAll(); });
        });
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    }

    void send(const QByteArray &message) {
        link->write(message);
        link->flush();
    }
};

// A report as the relay delivers it: from gateway1, mType 2, its body the base64 of its UTF-8.
QString reportFrom(const char *to, const QString &body) {
    return expected({{"Type", "Msg"},
                     {"From", "gateway1"},
                     {"To", to},
                     {"mType", "2"},
                     {"Msg", QString::fromLatin1(body.toUtf8().toBase64())}});
}

struct ChatRelayGateway : testing::Test {
    FakeController controller;
    Relay relay;
    // Declared after controller and relay, whose ports it needs when it is built.
    Gateway gateway{QHostAddress(QHostAddress::LocalHost),
                    relay.server.port(),
                    {QStringLiteral("gateway1"), QStringLiteral("gw")},
                    QStringLiteral("127.0.0.1"),
                    controller.server.serverPort()};

    void SetUp() override {
        gateway.start();
        // Each test starts with the gateway logged in and the controller holding its link.
        ASSERT_TRUE(waitUntil([this] {
            return gateway.isLoggedIn() && gateway.isControllerConnected() && controller.link;
        }));
    }

    void sendTask(Client &panel, const char *task) {
        panel.send(protocol::chatMessage(QStringLiteral("panel"), QStringLiteral("gateway1"),
                                         QString::fromUtf8(task)));
    }
};

TEST_F(ChatRelayGateway, PassesTasksToTheControllerAndReportsBack) {
    Client panel(relay.server.port());
    ASSERT_EQ(panel.logIn("panel", "secret"), kLoggedIn);
    sendTask(panel, "lamp1_on.tsk?val=1");
    // The controller gets only the task text, nothing of the chat frame.
    ASSERT_TRUE(waitUntil([this] { return controller.received == "lamp1_on.tsk?val=1"; }))
        << controller.received.toStdString();
    controller.send("@RTD_BEGIN\nLamp1|ON|100");
    EXPECT_EQ(panel.next(), reportFrom("panel", QStringLiteral("Lamp1|ON|100")));
}

TEST_F(ChatRelayGateway, ReportsOnlyReportsToTheLatestSender) {
    Client panel(relay.server.port());
    Client other(relay.server.port());
    ASSERT_EQ(panel.logIn("panel", "secret"), kLoggedIn);
    ASSERT_EQ(other.logIn("other", "pw"), kLoggedIn);
    // Nobody has sent a task yet: nobody to report to.
    controller.send("@RTD_BEGIN\nLamp1||0");
    QTest::qWait(400);
    sendTask(panel, "a.tsk");
    ASSERT_TRUE(waitUntil([this] { return controller.received == "a.tsk"; }));
    other.send(protocol::chatMessage(QStringLiteral("other"), QStringLiteral("gateway1"),
                                     QStringLiteral("b.tsk")));
    // Both tasks arrive back to back, and b.tsk from other is the latest.
    ASSERT_TRUE(waitUntil([this] { return controller.received == "a.tskb.tsk"; }));
    // Each waits out the pause that ends a batch, so none runs into the next.
    controller.send("@Po@");
    QTest::qWait(400);
    controller.send("_ENG=SetMode(2)");
    QTest::qWait(400);
    controller.send("@RTD_BEGIN\r\nLamp1|开|100\r\n");
    // Sent right after, without a pause, so both writes form one batch and one report.
    controller.send("Lamp2||0");
    EXPECT_EQ(other.next(), reportFrom("other", QStringLiteral("Lamp1|开|100\r\nLamp2||0")));
    // other holds its login request, auth and one report; panel, whose task came earlier, holds
    // only the first two.
    EXPECT_EQ(other.received.size(), 3);
    EXPECT_EQ(panel.received.size(), 2);
}

TEST(ChatRelayGatewayAlone, AnswersTasksWhileTheControllerIsAway) {
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    Relay relay;
    Gateway gateway(QHostAddress(QHostAddress::LocalHost), relay.server.port(),
                    {QStringLiteral("gateway1"), QStringLiteral("gw")}, QStringLiteral("127.0.0.1"),
                    closedPort);
    gateway.start();
    ASSERT_TRUE(waitUntil([&] { return gateway.isLoggedIn(); }));
    Client panel(relay.server.port());
    ASSERT_EQ(panel.logIn("panel", "secret"), kLoggedIn);
    panel.send(protocol::chatMessage(QStringLiteral("panel"), QStringLiteral("gateway1"),
                                     QStringLiteral("a.tsk")));
    // The gateway answers the sender itself, with mType 0 and the controller's address and port.
    EXPECT_EQ(panel.next(),
              expected({{"Type", "Msg"},
                        {"From", "gateway1"},
                        {"To", "panel"},
                        {"mType", "0"},
                        {"Msg", QStringLiteral("the controller at 127.0.0.1:%1 is not "
                                               "connected")
                                    .arg(closedPort)}}));
}

} // namespace
