/*
 * Tests the designer's link to players over UDP on the loopback: how announcements are answered
 * with the transfer server's port, how downloads are sent, how the subnet sweep runs, which
 * datagrams are ignored, and how the transfer tab shows all this. The fixture's QUdpSocket
 * receives what the link sends to a player, and received collects the texts. Each test builds a
 * TransferServer on two free ports and a PlayerLink whose port callback asks that server.
 * Answering an announcement therefore starts the server and picks its port.
 */
#include "net/PlayerLink.h"
#include "net/DesignerListener.h"
#include "server/TransferServer.h"
#include "tools/TransferTab.h"

#include "TempFolder.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace {

// Lets the system choose a free loopback port by listening on port 0 and returns its number; the
// probe closes on return, so the server can take the port.
quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A player listening on 127.0.0.1, and the designer's link to it with a
// transfer server on free ports of the loopback.
class Players : public ::testing::Test {
protected:
    // The player binds to a system-chosen port, which the link is given. The folder holds an
    // index.ui page, so root names a project.
    Players() {
        player.bind(QHostAddress::LocalHost, 0);
        ports.preferred = freePort();
        ports.fallback = freePort();
        ports.address = QStringLiteral("127.0.0.1");
        project.write(QStringLiteral("index.ui"), "<data/>");
    }

    // Collects datagram texts until count have arrived or 2 seconds pass without one. It drains
    // whatever is pending, so it can return more than count, and it returns fewer on a timeout.
    QStringList received(int count) {
        QStringList texts;
        while (texts.size() < count &&
               (player.hasPendingDatagrams() || player.waitForReadyRead(2000))) {
            while (player.hasPendingDatagrams())
                texts.append(QString::fromUtf8(player.receiveDatagram().data()));
        }
        return texts;
    }

    QUdpSocket player;
    studio::TransferPorts ports;
    TempFolder project;
    // Initialised after project, which is declared before it, so the folder's path is ready.
    QString root = project.path();
};

TEST_F(Players, AnAskingPlayerIsToldThePortAndListedOnce) {
    studio::TransferServer server(ports);
    studio::PlayerLink link([&] { return server.portForPlayers(root); }, player.localPort());
    // The announcement token is found inside other text. The reply carries the preferred port, and
    // asking for that port starts the server.
    link.announcement("x @SimRequestUI y", QStringLiteral("127.0.0.1"));
    EXPECT_EQ(received(1), QStringList{QStringLiteral("@SimRequestUI|%1").arg(ports.preferred)});
    EXPECT_TRUE(server.ServerStared());
    // A second announcement from the same address does not list it twice, and other text from
    // another address lists nothing.
    link.announcement("@SimRequestUI", QStringLiteral("127.0.0.1"));
    EXPECT_EQ(link.MyDeviceList(), QStringList{"127.0.0.1"});
    link.announcement("anything else", QStringLiteral("127.0.0.2"));
    EXPECT_EQ(link.MyDeviceList(), QStringList{"127.0.0.1"});
}

TEST_F(Players, WithoutAProjectTheAnswerHasNoPort) {
    studio::TransferServer server(ports);
    studio::PlayerLink link([&] { return server.portForPlayers(QString()); }, player.localPort());
    link.announcement("@SimRequestUI", QStringLiteral("127.0.0.1"));
    // With no project root, the reply ends at the separator.
    EXPECT_EQ(received(1), QStringList{"@SimRequestUI|"});
}

TEST_F(Players, WhileThePreferredPortIsTakenEveryAnswerTriesItAgain) {
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, ports.preferred));
    studio::TransferServer server(ports);
    studio::PlayerLink link([&] { return server.portForPlayers(root); }, player.localPort());
    link.announcement("@SimRequestUI", QStringLiteral("127.0.0.1"));
    // While the squatter holds the preferred port, the fallback is used; once that port is freed,
    // the next answer moves back to the preferred one.
    EXPECT_EQ(received(1), QStringList{QStringLiteral("@SimRequestUI|%1").arg(ports.fallback)});
    squatter.close();
    link.announcement("@SimRequestUI", QStringLiteral("127.0.0.1"));
    EXPECT_EQ(received(1), QStringList{QStringLiteral("@SimRequestUI|%1").arg(ports.preferred)});
}

TEST_F(Players, SendNowDownloadsOnTheTickedOrTheOnlyOne) {
    studio::TransferServer server(ports);
    studio::PlayerLink link([&] { return server.portForPlayers(root); }, player.localPort());
    // A single player, unticked, still gets the upgrade. With two, only the ticked one gets
    // UpgradeUI, and both get the download form.
    link.sendNow({{QStringLiteral("127.0.0.1"), false}});
    EXPECT_EQ(received(1), QStringList{"@ShowDownloadForm();UpgradeUI();"});
    link.sendNow({{QStringLiteral("127.0.0.1"), false}, {QStringLiteral("127.0.0.1"), true}});
    EXPECT_EQ(received(2),
              (QStringList{"@ShowDownloadForm();", "@ShowDownloadForm();UpgradeUI();"}));
}

TEST_F(Players, TheSweepAsksEveryAddressOfTheSubnetOnce) {
    studio::TransferServer server(ports);
    studio::PlayerLink link([&] { return server.portForPlayers(root); }, player.localPort());
    QSignalSpy finished(&link, &studio::PlayerLink::searchFinished);
    QSignalSpy progress(&link, &studio::PlayerLink::searchProgress);
    // A second sweep is refused while one runs.
    ASSERT_TRUE(link.SearchAllDevice(0));
    EXPECT_FALSE(link.SearchAllDevice(0));
    ASSERT_TRUE(finished.wait(10000));
    // One progress step per host address, .1 to .254.
    EXPECT_EQ(progress.size(), 254);
    EXPECT_EQ(progress.last().at(0).toString(), QStringLiteral("Searching 127.0.0.254"));
    // Narrowed to the loopback, the sweep asks nobody beyond this machine.
    for (const QList<QVariant> &step : progress)
        EXPECT_TRUE(step.at(0).toString().startsWith(QStringLiteral("Searching 127.0.0.")))
            << step.at(0).toString().toStdString();
    // Only 127.0.0.1 is this player.
    EXPECT_EQ(received(1), QStringList{"@isVarnexDevice"});
    EXPECT_FALSE(link.isSearching());
}

TEST_F(Players, OnlyAnAnnouncementAmongDatagramsOfAnyContentIsAnswered) {
    studio::TransferServer server(ports);
    studio::PlayerLink link([&] { return server.portForPlayers(root); }, player.localPort());
    studio::DesignerListener listener(0);
    ASSERT_TRUE(listener.activate());
    QObject::connect(&listener, &studio::DesignerListener::datagramReceived, &link,
                     &studio::PlayerLink::announcement);
    // 65507 bytes is the largest UDP payload over IPv4; the bytes come from the top bits of a
    // multiplied counter, so they vary across the datagram.
    QByteArray noise(65507, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 2654435761u) >> 24);
    // None but the last carries the full announcement token: an empty datagram, noise, a cut-off
    // token, the sweep's question, a run of @ and finally the token between stray bytes. The last
    // is built with an explicit length of 23 because its second byte is zero, where a plain C
    // string would end.
    const QByteArray datagrams[] = {"",
                                    noise,
                                    "\xff\xfe\xfd@SimRequest",
                                    "@isVarnexDevice",
                                    QByteArray(300, '@'),
                                    QByteArray("\xff\0garbage@SimRequestUI\xc3", 23)};
    QSignalSpy listed(&link, &studio::PlayerLink::devicesChanged);
    QUdpSocket sender;
    for (const QByteArray &datagram : datagrams)
        sender.writeDatagram(datagram, QHostAddress::LocalHost, listener.port());
    // Only the last one announces a player; it is answered with the port served on.
    ASSERT_TRUE(listed.wait(5000));
    // Gives the link time to handle the other datagrams, so that any reply to them is caught
    // below.
    QTest::qWait(100);
    const QStringList replies = received(1);
    ASSERT_EQ(replies.size(), 1);
    EXPECT_TRUE(replies[0].startsWith(QStringLiteral("@SimRequestUI|")));
    EXPECT_EQ(link.MyDeviceList(), QStringList{QStringLiteral("127.0.0.1")});
    // No further reply arrives after the one answer.
    EXPECT_FALSE(player.waitForReadyRead(200));
}

TEST_F(Players, TheTransferToolShowsTheSweepTheFetchesAndThePlayersFound) {
    studio::TransferServer server(ports);
    studio::PlayerLink link([&] { return server.portForPlayers(root); }, player.localPort());
    studio::TransferTab tab(server, link);
    // Before any sweep the tips show and the tab is idle; the sweep makes it busy, and the sweep's
    // end hides the tips.
    EXPECT_TRUE(tab.isTipsShown());
    EXPECT_FALSE(tab.isBusy());

    QSignalSpy finished(&link, &studio::PlayerLink::searchFinished);
    ASSERT_TRUE(link.SearchAllDevice(0));
    EXPECT_TRUE(tab.isBusy());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(tab.isBusy());
    EXPECT_FALSE(tab.isTipsShown());

    // Each fetch of a player blinks the connection picture.
    EXPECT_EQ(tab.connectionOpacity(), 1.0);
    // Each connection flips the picture between full and half opacity.
    emit server.clientConnected();
    EXPECT_EQ(tab.connectionOpacity(), 0.5);
    emit server.clientConnected();
    EXPECT_EQ(tab.connectionOpacity(), 1.0);

    link.announcement("@SimRequestUI", QStringLiteral("127.0.0.1"));
    ASSERT_EQ(tab.playerList().count(), 1);
    // Sending with one listed player makes the tab busy and disables the send button.
    tab.sendNow();
    EXPECT_TRUE(tab.isBusy());
    EXPECT_FALSE(tab.isSendEnabled());

    EXPECT_TRUE(tab.isPlayerListShown());
    // Toggling twice hides and then shows the player list.
    tab.togglePlayerList();
    EXPECT_FALSE(tab.isPlayerListShown());
    tab.togglePlayerList();
    EXPECT_TRUE(tab.isPlayerListShown());
}

// "立即传送" rests until six ticks of its timer have passed without a
// player fetching anything; a tick of 30 ms stands for the second.
TEST_F(Players, SendNowRestsUntilSixQuietTicksHavePassed) {
    constexpr std::chrono::milliseconds tick(30);
    studio::TransferServer server(ports);
    studio::PlayerLink link([&] { return server.portForPlayers(root); }, player.localPort());
    studio::TransferTab tab(server, link, tick);
    link.announcement("@SimRequestUI", QStringLiteral("127.0.0.1"));
    tab.sendNow();

    // Players fetching every 50 ms keep it resting well past six ticks.
    for (int fetch = 0; fetch < 10; ++fetch) {
        QTest::qWait(50);
        emit server.clientConnected();
        EXPECT_FALSE(tab.isSendEnabled()) << "fetch " << fetch;
        EXPECT_TRUE(tab.isBusy());
    }
    QElapsedTimer quiet;
    quiet.start();
    ASSERT_TRUE(QTest::qWaitFor([&tab] { return tab.isSendEnabled(); }, 5000));
    // The last fetch fell somewhere within a tick: five whole ticks at least,
    // less what a coarse timer may fire early.
    EXPECT_GT(quiet.elapsed(), 4 * tick.count());
    EXPECT_FALSE(tab.isBusy());
}

} // namespace
