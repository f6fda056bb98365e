/*
 * Tests TransferServer, which writes an index.html download index into a project folder and serves
 * the folder over HTTP to players. Each test runs a real server on two free loopback ports and
 * asks it through QNetworkAccessManager or a raw QTcpSocket, then compares the bytes with the
 * files. The address list comes from VARNEX_STUDIO_ADDRESSES, which the fixture narrows to two
 * loopback addresses and sets back on teardown. On the preferred port the address label is plain;
 * on the fallback port it carries the port; with both ports taken StartServer fails with an error.
 */
#include "server/TransferServer.h"
#include "base/LocalAddresses.h"

#include "FileBytes.h"
#include "TempFolder.h"
#include "project/DownloadIndex.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

// Port 0 lets the system choose a free port; the probe closes when it goes out of scope, so the
// server can bind the port.
quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Waits up to 5000 ms for the reply to finish and returns whatever body has arrived, which can be
// empty after a timeout.
QByteArray get(quint16 port, const QString &path) {
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(
        QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path))));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(5000);
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

// A project folder, the designer's addresses narrowed to two on the
// loopback, and a server on free ports of 127.0.0.1.
class Transfer : public ::testing::Test {
protected:
    Transfer() {
        // Set before any server starts so GetLocalIPList sees only these two addresses.
        qputenv("VARNEX_STUDIO_ADDRESSES", "127.0.0.1,127.0.0.2");
        project.write(QStringLiteral("index.ui"), "<data/>");
        project.write(QStringLiteral("res/a.png"), "a");
        project.write(QStringLiteral("media/b.mp3"), "b");
        ports.preferred = freePort();
        ports.fallback = freePort();
        ports.address = QStringLiteral("127.0.0.1");
    }
    // The address is set back to the single loopback address rather than unset.
    ~Transfer() override { qputenv("VARNEX_STUDIO_ADDRESSES", "127.0.0.1"); }

    TempFolder project;
    studio::TransferPorts ports;
};

TEST_F(Transfer, AddressesAreNarrowedByTheEnvironment) {
    // asLines ends each address with CRLF.
    EXPECT_EQ(studio::LocalAddresses::GetLocalIPList(), (QStringList{"127.0.0.1", "127.0.0.2"}));
    EXPECT_EQ(studio::LocalAddresses::asLines({"1.2.3.4"}), QStringLiteral("1.2.3.4\r\n"));
}

TEST_F(Transfer, OnThePreferredPortTheAddressesShowPlainAndTheIndexIsServedAsWritten) {
    studio::TransferServer server(ports);
    ASSERT_TRUE(server.StartServer(project.path()));
    // The index is written before the tests read or fetch it.
    server.waitForIndex();
    EXPECT_TRUE(server.ServerStared());
    EXPECT_FALSE(server.isPortHintShown());
    EXPECT_EQ(server.addressLabel(), QStringLiteral("http://127.0.0.1\r\n127.0.0.2\r\n"));
    const QByteArray written = contentsOf(project.path(QStringLiteral("index.html")));
    EXPECT_EQ(get(ports.preferred, QStringLiteral("/")), written);
    EXPECT_EQ(get(ports.preferred, QStringLiteral("/res/a.png")), QByteArray("a"));
    // The log's count is the number of entries the index holds.
    QCoreApplication::processEvents();
    // The item count in the log must equal the number of entries parsed from the index actually
    // written.
    const project::DownloadIndex index = project::readDownloadIndex(written);
    ASSERT_FALSE(server.log().isEmpty());
    EXPECT_TRUE(server.log().join(u'\n').contains(
        QStringLiteral("> %1 items ready!").arg(index.entries.size())))
        << qPrintable(server.log().join(u'\n'));
}

// A project whose index.html is a link to a file elsewhere: the server
// neither writes that file nor serves it, and says why in its log; players
// get the index as the folder is.
TEST_F(Transfer, AnIndexThatIsALinkOutOfTheProjectIsNeitherWrittenNorServed) {
    TempFolder elsewhere;
    const QString outside = elsewhere.write(QStringLiteral("secret.html"), "secret");
    // The link stands where the server would write its index; if a link cannot be made, the test
    // stops here.
    ASSERT_TRUE(QFile::link(outside, project.path(QStringLiteral("index.html"))));
    studio::TransferServer server(ports);
    ASSERT_TRUE(server.StartServer(project.path()));
    server.waitForIndex();
    QCoreApplication::processEvents();

    // The file the link points to keeps its bytes.
    EXPECT_EQ(contentsOf(outside), QByteArray("secret"));
    const QString log = server.log().join(u'\n');
    EXPECT_TRUE(log.contains(QDir::toNativeSeparators(project.path(QStringLiteral("index.html"))) +
                             QStringLiteral(" was not written")))
        << qPrintable(log);
    for (const QString &path : {QStringLiteral("/"), QStringLiteral("/index.html")}) {
        const QByteArray served = get(ports.preferred, path);
        EXPECT_FALSE(served.contains("secret")) << qPrintable(path);
        const project::DownloadIndex index = project::readDownloadIndex(served);
        EXPECT_TRUE(index.error.isEmpty()) << qPrintable(path);
        // Both paths give a well-formed index of three entries, not the linked file.
        EXPECT_EQ(index.entries.size(), 3) << qPrintable(path);
    }
}

// What a request on an open connection gets back, up to the body's end.
QByteArray askOnConnection(QTcpSocket &connection, const QByteArray &path, const QByteArray &body) {
    // Reads until the reply ends with a blank line followed by the expected body, or until 5000 ms
    // pass with no data; it returns whatever arrived.
    connection.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray reply;
    while (!reply.endsWith("\r\n\r\n" + body) && connection.waitForReadyRead(5000))
        reply += connection.readAll();
    return reply;
}

// Opening another project while serving on the preferred port keeps the
// server, and a player downloading meanwhile keeps its connection.
TEST_F(Transfer, AStartWhileOnThePreferredPortOnlyChangesTheFolder) {
    studio::TransferServer server(ports);
    ASSERT_TRUE(server.StartServer(project.path()));
    QTcpSocket player;
    player.connectToHost(QHostAddress::LocalHost, ports.preferred);
    ASSERT_TRUE(player.waitForConnected(5000));
    // The same socket stays open and is used again after the folder changes.
    EXPECT_TRUE(askOnConnection(player, "/res/a.png", "a").endsWith("\r\n\r\na"));

    TempFolder other;
    other.write(QStringLiteral("res/a.png"), "other");
    // No addressChanged signal means the listening socket was kept.
    QSignalSpy started(&server, &studio::TransferServer::addressChanged);
    ASSERT_TRUE(server.StartServer(other.path()));
    server.waitForIndex();
    EXPECT_EQ(started.count(), 0);
    EXPECT_TRUE(server.ServerStared());
    EXPECT_EQ(server.workPath(), other.path());
    // The open connection now gets the other folder's file.
    EXPECT_TRUE(askOnConnection(player, "/res/a.png", "other").endsWith("\r\n\r\nother"));
    EXPECT_EQ(get(ports.preferred, QStringLiteral("/")),
              contentsOf(other.path(QStringLiteral("index.html"))));
}

TEST_F(Transfer, WithThePreferredPortTakenItFallsBackAndSaysSo) {
    QTcpServer squatter;
    // The squatter holds the preferred port, so the server must take the fallback port.
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, ports.preferred));
    studio::TransferServer server(ports);
    ASSERT_TRUE(server.StartServer(project.path()));
    // StartServer succeeds, yet ServerStared is false: it reports being on the preferred port.
    EXPECT_FALSE(server.ServerStared());
    EXPECT_EQ(server.portStr(), QString::number(ports.fallback));
    EXPECT_TRUE(server.isPortHintShown());
    const QString port = QString::number(ports.fallback);
    // On the fallback port every line of the label carries the port.
    EXPECT_EQ(server.addressLabel(),
              QStringLiteral("http://127.0.0.1:%1\r\n127.0.0.2:%1\r\n").arg(port));
    EXPECT_TRUE(server.log().join(u'\n').contains(QStringLiteral("Port:") + port));
    EXPECT_FALSE(get(ports.fallback, QStringLiteral("/")).isEmpty());

    // Once the preferred port is free again, a new start takes it.
    squatter.close();
    // After the squatter closes, a second start moves the server back to the preferred port.
    ASSERT_TRUE(server.StartServer(project.path()));
    EXPECT_TRUE(server.ServerStared());
}

TEST_F(Transfer, WithBothPortsTakenTheCallerIsTold) {
    QTcpServer first;
    QTcpServer second;
    ASSERT_TRUE(first.listen(QHostAddress::LocalHost, ports.preferred));
    ASSERT_TRUE(second.listen(QHostAddress::LocalHost, ports.fallback));
    studio::TransferServer server(ports);
    QString error;
    // With both ports held, StartServer returns false, fills the error and leaves no server
    // running.
    EXPECT_FALSE(server.StartServer(project.path(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(server.isRunning());
}

} // namespace
