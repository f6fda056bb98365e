/*
 * Drives a ControllerLink against a loopback TCP server that plays the controller, with a page
 * loaded into a PageRuntime so that reports and the link's online and offline state can be checked
 * on the page's named objects. The fixture wires the link to the runtime with connectLinkToPage
 * and records the dispatcher's SendTCP and RunScriptbyNewThread requests in actions. Tests that
 * exchange bytes must call connectTo first: it starts the send thread, sends a first task, and
 * waits until the fake controller has a peer and the link reports itself connected. The later
 * tests call the report parser and LinkClock directly, with no socket.
 */
#include "net/ControllerLink.h"
#include "app/PageLink.h"
#include "runtime/PageRuntime.h"
#include "runtime/PageSurface.h"
#include "runtime/TextObject.h"
#include "runtime/TmyImage.h"
#include "store/KeyValueStore.h"

#include "Fixture.h"
#include "TempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Host for the loopback sends; its nine characters clear the minimum host length that
// HostsShorterThanEightCharactersGetNothing probes.
const QString Loopback = QStringLiteral("127.0.0.1");

// A controller on this machine: it accepts the link, records what arrives
// and writes what the test asks it to.
struct FakeController {
    QTcpServer server;
    // Stays null until a connection arrives, and waitForPeer polls it; a second connection would
    // replace it.
    QTcpSocket *peer = nullptr;
    // Collects every byte from every read, so waitFor also finds text that was split across reads
    // and a test can compare the whole stream.
    QByteArray received;

    FakeController() {
        // Port 0 lets the system choose a free port, so tests running side by side do not clash;
        // port() reads the chosen port back.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            peer = server.nextPendingConnection();
            // The read handler is attached as soon as the socket is taken, so nothing the link
            // writes after connecting is missed.
            QObject::connect(peer, &QTcpSocket::readyRead, [this] { received += peer->readAll(); });
        });
    }
    QString port() const { return QString::number(server.serverPort()); }
    bool waitForPeer() {
        // qWaitFor keeps the event loop running, which newConnection needs in order to fire; the
        // wait gives up after 5 s.
        return QTest::qWaitFor([this] { return peer != nullptr; }, 5000);
    }
    bool waitFor(const QByteArray &text) {
        // This is a substring test on everything received, so it also succeeds when the text
        // arrived earlier.
        return QTest::qWaitFor([&] { return received.contains(text); }, 5000);
    }
    void write(const QByteArray &bytes) {
        // Needs a peer, so call it only after waitForPeer; flush pushes the bytes out without
        // waiting for the event loop.
        peer->write(bytes);
        peer->flush();
    }
};

// A page with named objects, the link to a fake controller, and a record of
// what the page's actions asked for.
class LinkFixture : public ::testing::Test {
protected:
    // Members are built in the order they are declared, and area and store come before runtime, so
    // both exist when the runtime is constructed from them.
    LinkFixture() : runtime(area, store), link(fastTimings()) {
        connectLinkToPage(link, runtime);
        scene.addItem(area);
        area->setSize(QSizeF(800, 600));
        // The project folder gets res/p.png, a 10x10 red picture, before the root is set and the
        // page is loaded.
        QDir().mkpath(project.path(QStringLiteral("res")));
        QImage picture(10, 10, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        picture.save(project.path(QStringLiteral("res/p.png")));
        runtime.setProjectRoot(project.path() + QLatin1Char('/'));
        QObject::connect(&runtime.dispatcher(), &ActionDispatcher::SendTCP,
                         [this](const QString &m) { actions << m; });
        // Script requests get a "script:" prefix so that one list can hold both kinds of request
        // and a test can still tell them apart.
        QObject::connect(
            &runtime.dispatcher(), &ActionDispatcher::RunScriptbyNewThread,
            [this](const QString &code) { actions << QStringLiteral("script:") + code; });
        load(QStringLiteral("a.ui"));
    }

    static LinkTimings fastTimings() {
        LinkTimings timings;
        // At 1.5 s, a connect that hangs fails well inside the tests' 5 s waits.
        timings.connectTimeoutMs = 1500;
        return timings;
    }

    void load(const QString &name) {
        // Every name gets the same status-objects fixture, so a.ui and b.ui hold the same objects
        // but load as different pages.
        runtime.pages().LoadUI(
            project.write(name, fixture(QStringLiteral("controller-link/status-objects.ui"))));
    }

    QGraphicsObject *object(const char *name) {
        return runtime.operations().namedObject(QString::fromLatin1(name));
    }
    // The static_cast assumes that Lamp1 is a TextObject.
    QString lampText() { return static_cast<TextObject *>(object("Lamp1"))->text(); }
    qreal pingPongOpacity() { return object("isControlSystemPingPong")->opacity(); }

    // Connects the link to the controller by sending a first task.
    void connectTo(FakeController &controller, const QString &firstTask) {
        // The first SendTCP only starts the link (the first test expects it to return false), so
        // the task sent here is what opens the connection.
        link.StartTCPClientSendThread();
        link.SendTCP(Loopback, controller.port(), firstTask);
        ASSERT_TRUE(controller.waitForPeer());
        ASSERT_TRUE(QTest::qWaitFor([this] { return link.isMainTCPClientConnected(); }, 5000));
    }

    TempFolder project;
    QGraphicsScene scene;
    WorkAreaItem *area = new WorkAreaItem;
    KeyValueStore store;
    PageRuntime runtime;
    ControllerLink link;
    QStringList actions;
};

TEST_F(LinkFixture, TasksGoOutAsBareAsciiTextOnceConnected) {
    FakeController controller;
    // The call returns false, but it still creates the send thread.
    EXPECT_FALSE(link.SendTCP(Loopback, controller.port(), QStringLiteral("first.tsk")))
        << "the first message only starts the link";
    EXPECT_TRUE(link.hasSendThread());
    connectTo(controller, QStringLiteral("lamp.tsk?val=1&bt=2&name=Lamp1"));
    ASSERT_TRUE(controller.waitFor("lamp.tsk?val=1&bt=2&name=Lamp1"));
    // Characters outside ASCII each leave as a single '?': "灯" and "é" become "?.tsk?val=?".
    link.SendTCP(Loopback, controller.port(), QStringLiteral("灯.tsk?val=é"));
    ASSERT_TRUE(controller.waitFor("?.tsk?val=?"));
    // The link adds no separator, so the two tasks arrive run together.
    EXPECT_EQ(controller.received, QByteArray("lamp.tsk?val=1&bt=2&name=Lamp1?.tsk?val=?"));
    // Once connected, the offline marker is hidden and an online.tsk?val=1 request is dispatched.
    EXPECT_DOUBLE_EQ(object("isControlSystemOFFline")->opacity(), 0.0);
    EXPECT_TRUE(actions.contains(QStringLiteral("online.tsk?val=1")));
}

TEST_F(LinkFixture, AKeepAliveGoesOutAfterElevenQuietTicks) {
    FakeController controller;
    connectTo(controller, QStringLiteral("x.tsk"));
    ASSERT_TRUE(controller.waitFor("x.tsk"));
    for (int tick = 1; tick <= 10; ++tick)
        link.UserTimerStep(Loopback, controller.port());
    // Gives any early keep-alive time to arrive before the test checks that none came.
    QTest::qWait(100);
    EXPECT_FALSE(controller.received.contains("@Pi@"));
    link.UserTimerStep(Loopback, controller.port());
    EXPECT_TRUE(controller.waitFor("@Pi@"));
}

// "127.0.1" has seven characters and is refused without even creating a send thread; "127.0.01"
// has eight and is accepted.
TEST_F(LinkFixture, HostsShorterThanEightCharactersGetNothing) {
    FakeController controller;
    EXPECT_FALSE(
        link.SendTCP(QStringLiteral("127.0.1"), controller.port(), QStringLiteral("a.tsk")));
    EXPECT_FALSE(link.hasSendThread());
    link.SendTCP(QStringLiteral("127.0.01"), controller.port(), QStringLiteral("a.tsk"));
    // The first send to the accepted host only starts the link, so the test waits for b.tsk, not
    // a.tsk.
    link.SendTCP(QStringLiteral("127.0.01"), controller.port(), QStringLiteral("b.tsk"));
    EXPECT_TRUE(controller.waitFor("b.tsk"));
}

// Parts 100 ms apart form one batch, so the trailing "@Po@" counts as part of the report and does
// not light the ping-pong object. Parts 300 ms apart form two batches, and the lone "@Po@" lights
// it.
TEST_F(LinkFixture, MessagesApartByLessThanTheSilenceAreOneBatch) {
    FakeController controller;
    connectTo(controller, QStringLiteral("x.tsk"));
    controller.write("@RTD_BEGIN\r\nLamp1|ON|100");
    QTest::qWait(100);
    controller.write("@Po@");
    ASSERT_TRUE(QTest::qWaitFor([this] { return lampText() == QLatin1String("ON"); }, 3000));
    // Waits long enough for a separate batch to be handled, so that an opacity of 0 means the two
    // parts really were joined.
    QTest::qWait(400);
    EXPECT_DOUBLE_EQ(pingPongOpacity(), 0.0) << "the answer was part of the report";

    controller.write("@RTD_BEGIN\r\nLamp1|again|100");
    QTest::qWait(300);
    controller.write("@Po@");
    EXPECT_TRUE(QTest::qWaitFor([this] { return pingPongOpacity() == 1.0; }, 3000));
    EXPECT_EQ(lampText(), QStringLiteral("again"));
}

TEST_F(LinkFixture, ACharacterSplitAcrossTwoReadsArrivesWhole) {
    FakeController controller;
    connectTo(controller, QStringLiteral("x.tsk"));
    // "开" takes three bytes in UTF-8, so cutting off the last two leaves its first byte alone at
    // the end of the first write.
    const QByteArray report = QStringLiteral("@RTD_BEGIN\nLamp1|开|100").toUtf8();
    controller.write(report.left(report.size() - 2));
    QTest::qWait(50);
    controller.write(report.right(2));
    EXPECT_TRUE(QTest::qWaitFor([this] { return lampText() == QStringLiteral("开"); }, 3000));
}

TEST_F(LinkFixture, AControllerThatDropsTheLinkLeavesThePlayerOffline) {
    FakeController controller;
    connectTo(controller, QStringLiteral("x.tsk"));
    // Clearing here means only the requests made when the link drops are counted: exactly two
    // offline.tsk?val=1.
    actions.clear();
    controller.peer->abort();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !link.isMainTCPClientConnected(); }, 3000));
    EXPECT_DOUBLE_EQ(object("isControlSystemOFFline")->opacity(), 1.0);
    EXPECT_EQ(actions, (QStringList{QStringLiteral("offline.tsk?val=1"),
                                    QStringLiteral("offline.tsk?val=1")}));
}

TEST_F(LinkFixture, AMessageWhileConnectingIsDroppedAsBusy) {
    // A controller whose queue is full: new connections hang until the time-out.
    QTcpServer full;
    // A zero backlog, paused accepting and four waiting sockets fill the server's queue, so the
    // link's own connect hangs until its 1.5 s time-out.
    full.setListenBacklogSize(0);
    full.listen(QHostAddress::LocalHost, 0);
    full.pauseAccepting();
    std::vector<std::unique_ptr<QTcpSocket>> fillers;
    for (int i = 0; i < 4; ++i) {
        fillers.push_back(std::make_unique<QTcpSocket>());
        fillers.back()->connectToHost(QHostAddress::LocalHost, full.serverPort());
    }
    QTest::qWait(200);

    // The spy is created before sending so that no result can be missed.
    QSignalSpy results(&link, &ControllerLink::SendResult);
    const QString port = QString::number(full.serverPort());
    link.StartTCPClientSendThread();
    link.SendTCP(Loopback, port, QStringLiteral("first.tsk"));
    QTest::qWait(200);
    // Sent 200 ms in, while the connect is still pending, so this task is refused with code 1 and
    // "Error(Busy):" before its text.
    link.SendTCP(Loopback, port, QStringLiteral("second.tsk"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return results.count() >= 2; }, 5000));
    EXPECT_EQ(results.at(0).at(0).toInt(), 1);
    EXPECT_EQ(results.at(0).at(1).toString(), QStringLiteral("Error(Busy):second.tsk"));
    EXPECT_EQ(results.at(1).at(0).toInt(), 1) << "then the connect itself fails";
}

TEST_F(LinkFixture, AControllerThatCannotBeReachedIsNamedWithTheReason) {
    // Port 1 is never served here; a port freed by the test itself could be
    // taken by another test running beside it.
    const QString port = QStringLiteral("1");

    QSignalSpy failures(&link, &ControllerLink::failureText);
    link.StartTCPClientSendThread();
    link.SendTCP(Loopback, port, QStringLiteral("first.tsk"));
    ASSERT_TRUE(failures.wait(5000));
    const QString text = failures.at(0).at(0).toString();
    EXPECT_TRUE(text.startsWith(Loopback + QLatin1Char(':') + port + QLatin1Char(' ')))
        << text.toStdString();
    EXPECT_GT(text.size(), Loopback.size() + port.size() + 2) << "and says why";

    // With the status hidden, no second failureText may be emitted, even though the second send is
    // also refused.
    link.setShowTcpStatus(false);
    // Watched before sending: while the worker is still busy with the first
    // message, the second is refused as busy within the call.
    QSignalSpy results(&link, &ControllerLink::SendResult);
    link.SendTCP(Loopback, port, QStringLiteral("second.tsk"));
    // The count check catches a SendResult emitted inside the SendTCP call, which wait() would
    // otherwise miss.
    ASSERT_TRUE(results.count() > 0 || results.wait(5000));
    EXPECT_EQ(failures.count(), 1) << "only while the link status is shown";
}

// A report line, and the text and opacity that Lamp1 must show after it.
struct ReportCase {
    const char *line;
    const char *text;
    qreal opacity;
};

TEST_F(LinkFixture, ReportLinesAreReadByTheirFirstThreeFields) {
    // The cases are as follows. A line with two fields changes nothing. Fields after the third are
    // ignored, and 40 gives an opacity of 0.4. Blanks around " 50 " are trimmed. A third field "x"
    // sets the text and leaves the opacity alone. An empty text keeps "off" but 0 still applies.
    // An empty name changes nothing. "lamp1" matches Lamp1 in any case, and 101 leaves the opacity
    // at 1.0.
    const ReportCase cases[] = {
        {"Lamp1|B", "off", 1.0},
        {"Lamp1|B|40|D|E|F", "B", 0.4},
        {"Lamp1|C| 50 |", "C", 0.5},
        {"Lamp1|D|x", "D", 1.0},
        {"Lamp1||0", "off", 0.0},
        {"|E|100", "off", 1.0},
        {"lamp1|any case|101", "any case", 1.0},
    };
    for (const ReportCase &c : cases) {
        // Reloading the page before each case resets Lamp1 to "off" at opacity 1, so no case sees
        // the one before it.
        load(QStringLiteral("a.ui"));
        link.reports().UpdateUIFromSrv(QStringLiteral("@RTD_BEGIN\n") + QString::fromUtf8(c.line));
        EXPECT_EQ(lampText(), QString::fromUtf8(c.text)) << c.line;
        EXPECT_DOUBLE_EQ(object("Lamp1")->opacity(), c.opacity) << c.line;
    }
}

TEST_F(LinkFixture, AnyBatchIsJudgedByTheReportGrammarAlone) {
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i * 37);
    QString manyLines = QStringLiteral("@RTD_BEGIN\n");
    for (int i = 0; i < 20000; ++i)
        manyLines += i % 2 ? QStringLiteral("|||\n") : QStringLiteral("no fields\n");
    // The batches are binary noise, a 1 MiB run of '|', one line with a 1 MiB text, and 20000
    // lines with no usable fields. Only the third may change Lamp1.
    const QString batches[] = {QString::fromLatin1(binary),
                               QStringLiteral("@RTD_BEGIN") + QString(1 << 20, QLatin1Char('|')),
                               QStringLiteral("@RTD_BEGIN\nLamp1|") +
                                   QString(1 << 20, QLatin1Char('x')) + QStringLiteral("|100"),
                               manyLines};
    for (const QString &batch : batches)
        link.reports().UpdateUIFromSrv(batch);
    EXPECT_EQ(lampText().size(), 1 << 20) << "the long line was applied";
    // The updating flag must be cleared once the calls return.
    EXPECT_FALSE(link.reports().updatingUIFromNet());
}

TEST_F(LinkFixture, BatchesAreTestedInOrder) {
    // A batch that starts with "@Po@" but goes on is passed whole as a script and does not light
    // the ping-pong object.
    link.reports().UpdateUIFromSrv(QStringLiteral("@Po@ _ENG=1;Inc(a)"));
    EXPECT_EQ(actions, QStringList{QStringLiteral("script:@Po@ _ENG=1;Inc(a)")});
    EXPECT_DOUBLE_EQ(pingPongOpacity(), 0.0);
    // A bare task name is neither a script nor a report, so actions stays at one entry.
    link.reports().UpdateUIFromSrv(QStringLiteral("echo.tsk"));
    link.reports().UpdateUIFromSrv(QStringLiteral("@Po@"));
    EXPECT_DOUBLE_EQ(pingPongOpacity(), 1.0);
    EXPECT_EQ(actions.size(), 1);
}

TEST_F(LinkFixture, TheLastScriptLineIsLeftOutOfTheCachedReport) {
    const QString report =
        QStringLiteral("@RTD_BEGIN\nA_-_|first()|\nLamp1|ON|100\nB_-_|second()|");
    link.reports().UpdateUIFromSrv(report);
    // A line of the form "name_-_|code|" runs as "_ENG=2;  " followed by the code, with two
    // blanks.
    EXPECT_EQ(actions, (QStringList{QStringLiteral("script:_ENG=2;  first()"),
                                    QStringLiteral("script:_ENG=2;  second()")}));
    // The cached copy keeps the earlier script line and the newline before the last script line,
    // but drops the last script line itself.
    EXPECT_EQ(link.reports().LastUpdateUIData(),
              QStringLiteral("@RTD_BEGIN\nA_-_|first()|\nLamp1|ON|100\n"));
}

TEST_F(LinkFixture, TheCachedReportIsAppliedToTheNextPageAMomentAfterItLoads) {
    link.reports().UpdateUIFromSrv(QStringLiteral("@RTD_BEGIN\nLamp1|ON|100"));
    QElapsedTimer clock;
    clock.start();
    load(QStringLiteral("b.ui"));
    // Right after the load, Lamp1 still shows "off"; the cached report lands at least 45 ms later.
    EXPECT_EQ(lampText(), QStringLiteral("off"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return lampText() == QLatin1String("ON"); }, 2000));
    EXPECT_GE(clock.elapsed(), 45);
}

struct TickCase {
    bool connected;
    std::vector<int> sendingTicks;
};

TEST(LinkClock, ReconnectsTwiceEveryThirtyOneTicksAndPingsAfterElevenQuietOnes) {
    // Disconnected, sends come in pairs every 31 ticks (1 and 2, 32 and 33, 63 and 64). Connected,
    // a send comes on every 11th tick.
    const TickCase cases[] = {{false, {1, 2, 32, 33, 63, 64}}, {true, {11, 22, 33, 44, 55, 66}}};
    for (const TickCase &c : cases) {
        // Each case gets a fresh clock, so the counts start at tick 1.
        LinkClock clock;
        std::vector<int> sending;
        for (int tick = 1; tick <= 70; ++tick) {
            if (clock.tick(c.connected))
                sending.push_back(tick);
        }
        EXPECT_EQ(sending, c.sendingTicks) << c.connected;
    }
}

} // namespace
