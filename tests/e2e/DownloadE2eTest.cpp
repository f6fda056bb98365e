#include "InstalledPlayer.h"
#include "SubstituteController.h"

#include "FileBytes.h"
#include "HttpTestServer.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace {

const QString ServedProject = QStringLiteral(TEST_FIXTURES_DIR "/download-e2e/project");

// Waits for the next datagram on the socket.
QByteArray nextDatagram(QUdpSocket &socket, QHostAddress *sender, int timeoutMs) {
    if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(timeoutMs))
        return QByteArray();
    QByteArray datagram(int(socket.pendingDatagramSize()), '\0');
    socket.readDatagram(datagram.data(), datagram.size(), sender);
    return datagram;
}

// The test plays the designer: it answers the player's request on UDP, serves
// a project over HTTP on port 80 and tells the player to download it.
TEST(DownloadFromDesigner, APlayerWithoutAProjectDownloadsOneWhenADesignerSaysSo) {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 80))
        GTEST_SKIP() << "port 80 cannot be used here: " << probe.errorString().toStdString();
    probe.close();

    QProcess server;
    server.start(QStringLiteral(PROJECT_SERVER_BINARY),
                 {QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                  QStringLiteral("80"), ServedProject});
    ASSERT_TRUE(server.waitForStarted(5000) && server.waitForReadyRead(5000))
        << server.readAllStandardError().constData();

    QUdpSocket designer;
    ASSERT_TRUE(designer.bind(QHostAddress::LocalHost, 8811));
    InstalledPlayer player;
    const QString shot = player.folder() + QStringLiteral("/shot.png");
    QProcess &panel = player.start({QStringLiteral("--screenshot"), shot,
                                    QStringLiteral("--screenshot-delay"), QStringLiteral("5000")});

    // Without a project the player opens its download panel and asks for designers.
    QHostAddress playerAddress;
    const QByteArray request = nextDatagram(designer, &playerAddress, 10000);
    ASSERT_EQ(request, QByteArray("@SimRequestUI"));
    designer.writeDatagram("@SimRequestUI|80", playerAddress, 7799);
    QThread::msleep(300);
    designer.writeDatagram("@ShowDownloadForm();UpgradeUI();", playerAddress, 7799);

    ASSERT_TRUE(panel.waitForFinished(20000));
    server.terminate();
    server.waitForFinished(5000);
    const QByteArray log = server.readAllStandardOutput();
    EXPECT_TRUE(log.contains("/res/red.png")) << log.constData();
    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::red));
}

// A player showing a project of its own is told to download from a server
// on port 80 that misbehaves; a second server on 127.0.0.2 stands for any
// other computer and notes every request it gets.
class DownloadGoneWrong : public ::testing::Test {
protected:
    void SetUp() override {
        if (!designerServer.isListening())
            GTEST_SKIP() << "port 80 cannot be used here";
        ASSERT_TRUE(otherComputer.isListening());
        otherComputer.serve(QStringLiteral("/index.ui"), "elsewhere");
        for (const QString &name : QDir(ServedProject).entryList(QDir::Files))
            player.writeProjectFile(name, contentsOf(ServedProject + u'/' + name));
        player.writeProjectFile(QStringLiteral("res/red.png"),
                                contentsOf(ServedProject + QStringLiteral("/res/red.png")));
        player.writeProjectFile(QStringLiteral("notes.txt"), "kept");
        ASSERT_TRUE(designer.bind(QHostAddress::LocalHost, 8811));
    }

    QString project() const { return player.folder() + QStringLiteral("/sdata"); }

    // Starts the player, tells it to download, and waits until it has
    // asked for `lastPath` and then ended by itself.
    void downloadUntilAfter(const QString &lastPath) {
        QProcess &process = player.start(
            {QStringLiteral("--screenshot"), player.folder() + QStringLiteral("/shot.png"),
             QStringLiteral("--screenshot-delay"), QStringLiteral("4000")});
        // The player listens once its window is up; until then the datagrams are lost.
        for (int attempt = 0; attempt < 20 && designerServer.requests.isEmpty(); ++attempt) {
            designer.writeDatagram("@SimRequestUI|80", QHostAddress::LocalHost, 7799);
            designer.writeDatagram("@ShowDownloadForm();UpgradeUI();", QHostAddress::LocalHost,
                                   7799);
            if (QTest::qWaitFor([&] { return !designerServer.requests.isEmpty(); }, 500))
                break;
        }
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return designerServer.requests.contains(lastPath); }, 5000))
            << designerServer.requests.join(u' ').toStdString();
        // The screenshot ends the player well after the download.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000));
    }

    // The project byte for byte as it was, and nothing left beside it.
    void expectUnchanged(const QStringList &before, const std::string &context) const {
        EXPECT_EQ(folderSnapshot(project()), before) << context;
        EXPECT_EQ(QDir(player.folder()).entryList({QStringLiteral("sdata*")}, QDir::AllEntries),
                  QStringList{"sdata"})
            << context;
    }

    HttpTestServer designerServer{QHostAddress(QHostAddress::LocalHost), 80};
    HttpTestServer otherComputer{QHostAddress(QStringLiteral("127.0.0.2"))};
    QUdpSocket designer;
    InstalledPlayer player;
};

TEST_F(DownloadGoneWrong, ACutConnectionLeavesThePreviousProjectByteForByte) {
    const QStringList before = folderSnapshot(project());
    designerServer.serve(QStringLiteral("/"),
                         "<return><data url=\"/index.ui\" filename=\"/index.ui\"/>"
                         "<data url=\"/res/red.png\" filename=\"/res/red.png\"/>"
                         "<data url=\"/res/blue.png\" filename=\"/res/blue.png\"/></return>");
    designerServer.serve(QStringLiteral("/index.ui"), "<data/>");
    designerServer.answer(QStringLiteral("/res/red.png"),
                          HttpTestServer::cutShort(QByteArray(50000, 'x'), 100000));
    designerServer.serve(QStringLiteral("/res/blue.png"), "blue");

    downloadUntilAfter(QStringLiteral("/res/red.png"));
    expectUnchanged(before, "cut");
}

TEST_F(DownloadGoneWrong, EntriesPointingToAnotherComputerAreNeverFetched) {
    const QString elsewhere = otherComputer.authority() + QStringLiteral("/index.ui");
    const struct {
        QString url;
        QByteArray answer;
    } cases[] = {
        {u'@' + elsewhere, {}},
        {QStringLiteral("//") + elsewhere, {}},
        {QStringLiteral("http://") + elsewhere, {}},
        {QStringLiteral("/moved.ui"),
         HttpTestServer::redirect(QStringLiteral("http://") + elsewhere)},
    };
    const QStringList before = folderSnapshot(project());
    for (const auto &c : cases) {
        designerServer.requests.clear();
        designerServer.serve(QStringLiteral("/"), "<return><data url=\"" + c.url.toUtf8() +
                                                      "\" filename=\"/index.ui\"/></return>");
        designerServer.answer(QStringLiteral("/moved.ui"), c.answer);
        downloadUntilAfter(c.answer.isEmpty() ? QStringLiteral("/") : QStringLiteral("/moved.ui"));
        EXPECT_EQ(otherComputer.requests, QStringList()) << c.url.toStdString();
        expectUnchanged(before, c.url.toStdString());
    }
}

} // namespace
