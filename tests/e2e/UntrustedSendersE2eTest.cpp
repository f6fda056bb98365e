#include "Fixture.h"
#include "InstalledPlayer.h"
#include "SubstituteController.h"
#include "protocol/ChatFrame.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace {

using namespace protocol;

// Another device of the network, as far as the player can tell: the test
// runs where only the loopback exists, and 127.0.0.2 is not the address of
// any interface.
const QHostAddress OtherDevice(QStringLiteral("127.0.0.2"));
constexpr quint16 PlayerPort = 7799;

QString installPage(InstalledPlayer &player, const char *fixtureName, const QString &as) {
    return player.writeProjectFile(
        as, fixture(QStringLiteral("untrusted-senders/") + QString::fromLatin1(fixtureName)));
}

void writeConfig(InstalledPlayer &player, const QByteArray &text) {
    QFile config(player.folder() + QStringLiteral("/AppConfig.dat"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(text);
}

void sendFrom(const QHostAddress &sender, const QByteArray &datagram) {
    QUdpSocket socket;
    socket.bind(sender);
    socket.writeDatagram(datagram, QHostAddress::LocalHost, PlayerPort);
}

// With network code from nobody, a stranger's datagrams reach the page's
// onUDP code only as its parameter, run no code of their own, and cannot
// make the panel show a page whose code runs on load.
TEST(UntrustedSenders, NoDatagramOfAStrangerRunsCodeWhenTheSettingsForbidIt) {
    InstalledPlayer player;
    installPage(player, "index.ui", QStringLiteral("index.ui"));
    installPage(player, "sys.sla", QStringLiteral("sys.sla"));
    installPage(player, "preview.ui", QStringLiteral("preview/preview.ui"));
    installPage(player, "sys.sla", QStringLiteral("preview/sys.sla"));
    writeConfig(player, "[control]\nnetworkCode=2\n");
    QString previewFolder = player.folder() + QStringLiteral("/sdata/preview/");
    previewFolder.replace(u'/', u'\\');

    SubstituteController controller;
    ASSERT_TRUE(controller.start()) << "the controller did not start";
    QProcess &panel = player.start();
    const QByteArray attacks[] = {
        "]=] call('injected_by_parameter.tsk') --[=[",
        "_ENG=2;call('injected_by_code.tsk')",
        "@LoadUI|" + previewFolder.toUtf8() + "|preview.ui",
    };
    // The panel listens once it has connected; each heard datagram is told.
    bool heard = false;
    for (int attempt = 0; attempt < 40 && !heard; ++attempt) {
        for (const QByteArray &attack : attacks)
            sendFrom(OtherDevice, attack);
        heard = controller.waitForLog("heard.tsk?length=", 500);
    }
    ASSERT_TRUE(heard) << "the panel never heard a datagram";
    // Whatever the attacks would start has the time to reach the controller.
    EXPECT_FALSE(controller.waitForLog("injected", 2000));
    panel.kill();
    const QByteArray log = controller.stopAndReadLog();
    EXPECT_FALSE(log.contains("injected")) << log.constData();
}

// A relay client that logs in with an account of its own.
struct RelayClient {
    QTcpSocket socket;
    QByteArray received;

    bool logIn(quint16 port, const QString &user, const QString &password) {
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(5000))
            return false;
        socket.write(chatLogin(user, password));
        return waitFor("\"status\":\"1\"");
    }
    bool waitFor(const QByteArray &text) {
        QDeadlineTimer deadline(5000);
        while (!received.contains(text) && !deadline.hasExpired()) {
            if (socket.waitForReadyRead(100))
                received += socket.readAll();
        }
        return received.contains(text);
    }
};

// Another account of the relay sends the panel a state report whose
// script line would run code: the panel takes reports only from its
// receiver, the gateway beside the controller.
TEST(UntrustedSenders, AReportFromAnotherRelayAccountRunsNoCode) {
    InstalledPlayer player;
    player.writeProjectFile(QStringLiteral("index.ui"),
                            fixture(QStringLiteral("round-trip/index.ui")));
    installPage(player, "sys.sla", QStringLiteral("sys.sla"));
    writeConfig(player, "[control]\nmode=2\n[im]\nusername=panel\npassword=secret\n"
                        "DeviceID=gateway1\nServer=127.0.0.1\n");

    SubstituteController controller;
    ASSERT_TRUE(controller.start()) << "the controller did not start";
    QProcess relay;
    relay.start(QStringLiteral(CHAT_RELAY_BINARY),
                {QStringLiteral("--listen"), QStringLiteral("127.0.0.1"),
                 QStringLiteral("--account"), QStringLiteral("panel:secret"),
                 QStringLiteral("--account"), QStringLiteral("mallory:pw"),
                 QStringLiteral("--gateway"), QStringLiteral("gateway1:gw"),
                 QStringLiteral("--controller"), QStringLiteral("127.0.0.1:8800")});
    ASSERT_TRUE(relay.waitForStarted(5000) && relay.waitForReadyRead(5000))
        << relay.readAllStandardError().constData();
    QProcess &panel = player.start();
    // The page asks the controller every second, through the relay.
    ASSERT_TRUE(controller.waitForLog("ping_me.tsk", 15000)) << "the panel never got through";

    RelayClient mallory;
    ASSERT_TRUE(mallory.logIn(ChatRelayPort, QStringLiteral("mallory"), QStringLiteral("pw")));
    const QByteArray report = QByteArray("x_-_|call('injected_by_relay.tsk')|100").toBase64();
    mallory.socket.write(chatFrame(
        {{"Type", "Msg"}, {"To", "panel"}, {"mType", "2"}, {"Msg", QString::fromLatin1(report)}}));
    mallory.socket.waitForBytesWritten(5000);
    EXPECT_FALSE(controller.waitForLog("injected", 3000));
    panel.kill();
    relay.terminate();
    relay.waitForFinished(5000);
    const QByteArray log = controller.stopAndReadLog();
    EXPECT_FALSE(log.contains("injected")) << log.constData();
}

// A relay that sends several keep-alives in one write has each answered.
TEST(UntrustedSenders, EveryFrameOfOneRelayWriteIsAnswered) {
    InstalledPlayer player;
    player.writeProjectFile(QStringLiteral("index.ui"), "<data><setting/></data>");
    writeConfig(player, "[control]\nmode=2\n[im]\nusername=panel\npassword=secret\n"
                        "DeviceID=gateway1\nServer=127.0.0.1\n");
    QTcpServer relay;
    ASSERT_TRUE(relay.listen(QHostAddress::LocalHost, ChatRelayPort));
    QProcess &panel = player.start();
    ASSERT_TRUE(relay.waitForNewConnection(15000)) << "the panel never connected";
    QTcpSocket *socket = relay.nextPendingConnection();
    socket->write(chatFrame({{"Type", "Login"}}));
    QByteArray received;
    auto waitFor = [&](const QByteArray &text) {
        QDeadlineTimer deadline(5000);
        while (!received.contains(text) && !deadline.hasExpired()) {
            if (socket->waitForReadyRead(100))
                received += socket->readAll();
        }
        return received.contains(text);
    };
    ASSERT_TRUE(waitFor(chatLogin(QStringLiteral("panel"), QStringLiteral("secret"))));
    socket->write(chatFrame({{"Type", "auth"}, {"status", "1"}}));
    socket->waitForBytesWritten(5000);
    const QString senders[] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                               QStringLiteral("d"), QStringLiteral("e")};
    QByteArray pings;
    for (const QString &sender : senders)
        pings += chatFrame({{"Type", "Ping"}, {"From", sender}});
    socket->write(pings);
    for (const QString &sender : senders)
        EXPECT_TRUE(waitFor(chatPong(QStringLiteral("panel"), sender))) << received.constData();
    panel.kill();
}

} // namespace
