#include "InstalledPlayer.h"
#include "SubstituteController.h"

#include <QImage>
#include <QProcess>
#include <QTcpServer>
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

} // namespace
