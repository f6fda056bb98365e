/*
 * Tests ChatService and ChatConnection against FakeRelay, a loopback QTcpServer that records every
 * byte the player sends and writes frames the test builds with chatFrame(). The LoggedIn fixture
 * sets an account and port, starts the service, answers the relay's Login frame, checks the login
 * the player sends and grants auth status 1 before each test. The tests check exact frame bytes,
 * frames split across writes or joined in one write, whose reports are accepted, the bound on
 * bytes taken by a busy main thread, keep-alive failures and reconnects driven by tick(), token
 * parsing, and whether the player started with Tmainform opens the relay.
 */
#include "net/ChatService.h"
#include "net/ChatMessages.h"
#include "protocol/ChatFrame.h"

#include "Fixture.h"
#include "PlayerInFolder.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace protocol;

// A relay on 127.0.0.1 that the test drives: it notes every connection and
// everything the player sends, and sends what the test asks.
struct FakeRelay {
    // Listening on port 0 takes any free port, so tests always read it back with serverPort().
    QTcpServer server;
    // The most recent accepted connection that was kept open; null until the first one. All sends
    // go to it.
    QTcpSocket *client = nullptr;
    // Counts every accepted connection, including those closed at once.
    int connections = 0;
    // Bytes from every kept socket pile up here until waitForReceived clears them.
    QByteArray received;
    // When set, new connections are closed at once and never replace client.
    bool closeEveryConnection = false;

    FakeRelay() {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // Drains every pending connection, because one newConnection signal can cover several.
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                ++connections;
                if (closeEveryConnection) {
                    socket->disconnectFromHost();
                    continue;
                }
                client = socket;
                QObject::connect(socket, &QTcpSocket::readyRead,
                                 [this, socket] { received += socket->readAll(); });
            }
        });
    }
    bool waitForClient() {
        return QTest::qWaitFor([this] { return client != nullptr; }, 5000);
    }
    void sendFrame(const ChatFields &fields) { send(chatFrame(fields)); }
    void send(const QByteArray &bytes) {
        // Needs a client, so tests call waitForClient() first.
        client->write(bytes);
        client->flush();
    }
    // The expected bytes may appear anywhere in what has arrived. The buffer is cleared whether
    // they came or not, so each wait sees only bytes that arrived after the previous one.
    bool waitForReceived(const QByteArray &expected, int timeoutMs = 5000) {
        const bool arrived =
            QTest::qWaitFor([&] { return received.contains(expected); }, timeoutMs);
        received.clear();
        return arrived;
    }
};

// The port argument is ignored. The relay port reaches the service through setPort().
ChatService::Account account(quint16) {
    return {QStringLiteral("panel"), QStringLiteral("pw"), QStringLiteral("gw"),
            QStringLiteral("127.0.0.1")};
}

// A service logged in to the fake relay.
struct LoggedIn {
    FakeRelay relay;
    ChatService service{500};
    // The spy is made before IM_iniService, so it records even the first status text.
    QSignalSpy status{&service, &ChatService::statusText};

    // The handshake order: the relay sends a Login frame, the player answers with its login, then
    // the relay sends auth status 1. A timeout returns early, and the tests' own IMisLogin checks
    // then fail.
    LoggedIn() {
        service.setAccount(account(relay.server.serverPort()));
        service.setPort(relay.server.serverPort());
        service.IM_iniService();
        if (!relay.waitForClient())
            return;
        relay.sendFrame({{"Type", "Login"}});
        if (!relay.waitForReceived(chatLogin(QStringLiteral("panel"), QStringLiteral("pw"))))
            return;
        relay.sendFrame({{"Type", "auth"}, {"status", "1"}});
        // The tests say what they expect of a login that did not happen.
        (void)QTest::qWaitFor([this] { return service.IMisLogin(); }, 5000);
    }
};

TEST(ChatService, LogsInWhenAskedSendsTasksAndAnswersPingsWithExactFrames) {
    LoggedIn chat;
    ASSERT_TRUE(chat.service.IMisLogin());
    EXPECT_EQ(chat.status.first().at(0).toString(), QString::fromUtf8(messages::ChatConnected));
    EXPECT_EQ(chat.status.last().at(0).toString(), QString::fromUtf8(messages::ChatLoggedIn));

    chat.service.IM_servicSendMsg(QStringLiteral("lamp1_on.tsk?val=1"));
    // The five-digit prefix counts the whole frame including itself: 79 bytes of JSON plus 5 gives
    // 00084.
    EXPECT_TRUE(chat.relay.waitForReceived(
        R"(00084{"Type":"Msg","From":"panel","To":"gw","Msg":"lamp1_on.tsk?val=1","VerID":"V2"})"));

    chat.relay.sendFrame({{"Type", "Ping"}, {"From", "gateway1"}});
    // 59 bytes of JSON plus the 5-digit prefix gives 00064.
    EXPECT_TRUE(chat.relay.waitForReceived(
        R"(00064{"Type":"Pong","From":"panel","To":"gateway1","VerID":"V2"})"));

    // Auth status 0 ends the login. A task sent after that is dropped with a please-log-in text
    // and sets off a new login frame.
    chat.relay.sendFrame({{"Type", "auth"}, {"status", "0"}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chat.service.IMisLogin(); }, 5000));
    EXPECT_EQ(chat.status.last().at(0).toString(), QString::fromUtf8(messages::ChatLoginFailed));
    chat.service.IM_servicSendMsg(QStringLiteral("lost.tsk"));
    EXPECT_EQ(chat.status.last().at(0).toString(), QString::fromUtf8(messages::ChatPleaseLogIn));
    EXPECT_TRUE(
        chat.relay.waitForReceived(chatLogin(QStringLiteral("panel"), QStringLiteral("pw"))))
        << "a task before the login is lost and a login goes out";
}

TEST(ChatService, MessagesFromTheRelayShowTextsAndReportsAndIgnoreBadFrames) {
    LoggedIn chat;
    ASSERT_TRUE(chat.service.IMisLogin());
    QSignalSpy reports(&chat.service, &ChatService::reportReceived);
    // The report travels base64-encoded, and reportReceived carries the decoded text.
    const QByteArray report = QByteArray("Lamp1|ON|100").toBase64();
    const QByteArray good =
        chatFrame({{"Type", "MSG"}, {"From", "gw"}, {"mType", "2"}, {"Msg", report}});
    QByteArray oneTooSmall = good;
    // The length prefix is replaced with one less than the frame's real size, zero-padded to five
    // digits.
    oneTooSmall.replace(0, 5, QByteArray::number(good.size() - 1).rightJustified(5, '0'));

    // What arrives together with the bad frame is dropped with it: the test
    // pings until an answer shows the stream is past it.
    chat.relay.send(oneTooSmall);
    bool answered = false;
    // Up to 20 probes of 250 ms each. Because each wait clears the buffer, only a pong that
    // arrives after the bad bytes counts.
    for (int attempt = 0; attempt < 20 && !answered; ++attempt) {
        chat.relay.sendFrame({{"Type", "Ping"}, {"From", "probe"}});
        answered = chat.relay.waitForReceived(
            chatPong(QStringLiteral("panel"), QStringLiteral("probe")), 250);
    }
    ASSERT_TRUE(answered);
    // An invalid base64 report must yield no report. An mType 1 text shows as status. The good
    // frame is split after its tenth byte, so the prefix and its first JSON bytes arrive apart
    // from the rest.
    const QByteArray pieces[] = {
        chatFrame({{"Type", "Msg"}, {"From", "gw"}, {"mType", "2"}, {"Msg", "!!not base64!!"}}),
        chatFrame({{"Type", "Msg"}, {"mType", "1"}, {"Msg", "hello 你好"}}),
        good.left(10),
        good.mid(10),
    };
    for (const QByteArray &piece : pieces) {
        chat.relay.send(piece);
        // A short pause between writes, so the pieces tend to be read one at a time.
        QTest::qWait(20);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.isEmpty(); }, 5000));
    // Only the reassembled good frame yields a report.
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.at(0).at(0).toString(), QStringLiteral("Lamp1|ON|100"));
    // The accepted report adds no status text, so the last text is still the one sent before it.
    EXPECT_EQ(chat.status.last().at(0).toString(), QStringLiteral("hello 你好"));
}

TEST(ChatService, ReportsComeOnlyFromTheReceiverAndOthersTextsAreStillShown) {
    LoggedIn chat;
    ASSERT_TRUE(chat.service.IMisLogin());
    QSignalSpy reports(&chat.service, &ChatService::reportReceived);
    const QByteArray body = QByteArray("_-_|_ENG=2;os.exit()|100").toBase64();
    // Reports are refused from an empty sender and from a name differing only in case, not only
    // from a stranger.
    for (const char *sender : {"mallory", "", "GW"})
        chat.relay.sendFrame({{"Type", "Msg"}, {"From", sender}, {"mType", "2"}, {"Msg", body}});
    chat.relay.sendFrame({{"Type", "Msg"}, {"From", "mallory"}, {"mType", "1"}, {"Msg", "hi"}});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return chat.status.last().at(0).toString() == QStringLiteral("hi"); }, 5000));
    EXPECT_TRUE(reports.isEmpty());
    // The next-to-last status text is the refusal for the last refused sender, "GW"; the text
    // message comes after it.
    const QString note = chat.status.at(chat.status.size() - 2).at(0).toString();
    EXPECT_TRUE(note.startsWith(QString::fromUtf8(messages::ChatReportRefused))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("GW"))) << note.toStdString();

    // The same body from the exact receiver name is passed on unchanged.
    chat.relay.sendFrame({{"Type", "Msg"}, {"From", "gw"}, {"mType", "2"}, {"Msg", body}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.isEmpty(); }, 5000));
    EXPECT_EQ(reports.at(0).at(0).toString(), QStringLiteral("_-_|_ENG=2;os.exit()|100"));
}

TEST(ChatService, EveryFrameOfOneWriteIsAnswered) {
    LoggedIn chat;
    ASSERT_TRUE(chat.service.IMisLogin());
    QByteArray pings;
    for (const char *sender : {"a", "b", "c"})
        pings += chatFrame({{"Type", "Ping"}, {"From", sender}});
    chat.relay.send(pings);
    const QByteArray pongs = chatPong(QStringLiteral("panel"), QStringLiteral("a")) +
                             chatPong(QStringLiteral("panel"), QStringLiteral("b")) +
                             chatPong(QStringLiteral("panel"), QStringLiteral("c"));
    EXPECT_TRUE(chat.relay.waitForReceived(pongs)) << chat.relay.received.constData();
}

// A relay that writes without pause to a panel whose main thread is busy:
// what waits for the main thread stays within the bound, and the
// connection is dropped with its own detail.
TEST(ChatConnection, AFloodThatTheMainThreadCannotTakeDropsTheConnection) {
    // The test passes this bound to the connection and checks that the bytes delivered through
    // received never exceed it.
    constexpr qint64 Bound = 64 * 1024;
    std::atomic<quint16> port{0};
    std::atomic<bool> dropped{false};
    // The flooding server runs on its own thread because the main thread is kept busy. It writes
    // up to 2000 frames of over 9000 bytes each until the player drops the connection, then sets
    // dropped.
    std::unique_ptr<QThread> flooder(QThread::create([&] {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        port = server.serverPort();
        if (!server.waitForNewConnection(5000))
            return;
        QTcpSocket *socket = server.nextPendingConnection();
        const QByteArray frame = chatFrame({{"Type", "Msg"}, {"Msg", QString(9000, u'x')}});
        // Writing stops as soon as the socket is no longer connected, that is, once the player has
        // dropped it.
        for (int i = 0; i < 2000 && socket->state() == QAbstractSocket::ConnectedState; ++i) {
            socket->write(frame);
            socket->waitForBytesWritten(100);
        }
        if (socket->state() == QAbstractSocket::ConnectedState)
            socket->waitForDisconnected(5000);
        dropped = true;
    }));
    flooder->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return port != 0; }, 5000));

    ChatConnection connection(2000, Bound);
    qint64 taken = 0;
    QObject::connect(&connection, &ChatConnection::received,
                     [&](const QByteArray &bytes) { taken += bytes.size(); });
    QSignalSpy ends(&connection, &ChatConnection::disconnected);
    connection.connectTo(QStringLiteral("127.0.0.1"), port);
    // The main thread is busy until the flooder is done.
    QElapsedTimer busy;
    busy.start();
    // The main thread sleeps without running its event loop, for at most 20 s, so nothing is
    // delivered through received until the loop ends.
    while (!dropped && busy.elapsed() < 20000)
        QThread::msleep(10);
    flooder->wait();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ends.isEmpty(); }, 5000));
    // The disconnect reports TooMuchUntaken rather than some other cause.
    EXPECT_EQ(ends.first().at(0).toInt(), int(ChatConnection::TooMuchUntaken));
    EXPECT_LE(taken, Bound);
}

TEST(ChatService, SixUnansweredKeepAlivesCloseTheConnectionAndReconnectsFollowTheSchedule) {
    LoggedIn chat;
    ASSERT_TRUE(chat.service.IMisLogin());
    // A keep-alive goes out every 31 ticks; the relay never answers.
    for (int tick = 1; tick < 6 * 31; ++tick) {
        chat.service.tick();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(chat.service.IM_PingFails(), 5);
    EXPECT_TRUE(chat.service.IMisConnect()) << "five unanswered keep-alives are not yet too many";
    // Tick 186 sends the sixth keep-alive.
    chat.service.tick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chat.service.IMisConnect(); }, 5000))
        << "the sixth is";

    // Each reconnect is closed at once, so every attempt ends before the next tick.
    chat.relay.closeEveryConnection = true;
    const int before = chat.relay.connections;
    QSignalSpy requested(&chat.service, &ChatService::connectRequested);
    QList<int> attempts;
    // Counts the ticks on which connectRequested fires. Thirty-three ticks are enough to see both
    // pairs of attempts.
    for (int tick = 1; tick <= 33; ++tick) {
        const int seen = chat.relay.connections;
        const qsizetype asked = requested.size();
        chat.service.tick();
        if (requested.size() == asked)
            continue;
        attempts << tick;
        // The attempt is over once the relay has taken and closed it.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return chat.relay.connections > seen && !chat.service.IMisConnect(); }, 5000));
    }
    EXPECT_EQ(attempts, (QList<int>{1, 2, 32, 33})) << "two attempts, then 29 quiet ticks";
    EXPECT_EQ(chat.relay.connections - before, 4);
}

TEST(ChatService, ATokenNeedsFiveItems) {
    // A token is "abc", then the base64 of the '|'-joined items, then "xyz".
    auto token = [](const QByteArray &items) {
        return QStringLiteral("abc") + QString::fromLatin1(items.toBase64()) +
               QStringLiteral("xyz");
    };
    ChatService::Account account;
    // A server without ":port" leaves four items, so the token is refused.
    EXPECT_FALSE(ChatService::Token_GetData(token("panel|pw|relay.example|gw"), &account));
    // Too short even for the wrapping text.
    EXPECT_FALSE(ChatService::Token_GetData(QStringLiteral("ab"), &account));
    ASSERT_TRUE(ChatService::Token_GetData(token("panel|pw|relay.example:8480|gw"), &account));
    EXPECT_EQ(account.IMuserName, QStringLiteral("panel"));
    EXPECT_EQ(account.IMpassword, QStringLiteral("pw"));
    // The port is split off the server name.
    EXPECT_EQ(account.IMServer, QStringLiteral("relay.example"));
    EXPECT_EQ(account.IMRcverName, QStringLiteral("gw"));
}

TEST(ChatService, TheDirectModeNeverOpensTheRelayAndTheRelayModeSendsTasksThere) {
    // Each mode gets its own install folder, config file and relay. Mode comes from the file, and
    // the relay port from the options.
    for (const char *mode : {"1", "2"}) {
        FakeRelay relay;
        TempFolder install;
        install.write(QStringLiteral("sdata/index.ui"),
                      fixture(QStringLiteral("lua-host/index.ui")));
        install.write(QStringLiteral("AppConfig.dat"),
                      QByteArray("[control]\nmode=") + mode +
                          "\n[im]\nusername=panel\npassword=pw\nDeviceID=gw\nServer=127.0.0.1\n");
        PlayerOptions options;
        options.executableDir = install.path();
        options.designerAddress = QHostAddress::LocalHost;
        options.commandPort = 0;
        options.chatRelayPort = relay.server.serverPort();
        // The long interval means only the three UserTimerTimer calls drive the page clock.
        options.userTimerInterval = 24 * 3600 * 1000;
        Tmainform form(options);
        form.start();
        for (int tick = 0; tick < 3; ++tick) {
            form.UserTimerTimer();
            QTest::qWait(20);
        }
        // In mode 1, no connection may reach the relay even after three ticks.
        if (QByteArray(mode) == "1") {
            EXPECT_EQ(relay.connections, 0);
            continue;
        }
        ASSERT_TRUE(relay.waitForClient());
        relay.sendFrame({{"Type", "auth"}, {"status", "1"}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.chat().IMisLogin(); }, 5000));
        // A button action with an empty value goes out as the message text "lamp.tsk?val=".
        form.runtime().dispatcher().DoButtonAction(QStringLiteral("lamp.tsk"), QString());
        EXPECT_TRUE(relay.waitForReceived(chatMessage(QStringLiteral("panel"), QStringLiteral("gw"),
                                                      QStringLiteral("lamp.tsk?val="))));

        // A report through the relay is applied as the direct link's are, 50 ms later.
        ObjectOperations &objects = form.runtime().operations();
        relay.sendFrame(
            {{"Type", "Msg"}, {"From", "gw"}, {"mType", "2"}, {"Msg", QByteArray("Title|ON|100").toBase64()}});
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return objects.GetNamedObjValue(QStringLiteral("Title")) == "ON"; }, 5000));
        // At least 45 ms is required, a little under 50, to allow for timer slack.
        EXPECT_GE(clock.elapsed(), 45);
    }
}

} // namespace
