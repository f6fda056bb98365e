#include "tools/DeviceConfigTab.h"
#include "net/DeviceConfigLink.h"

#include "DeviceConfig.h"
#include "FreeUdpPort.h"
#include "UdpResponder.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The device tool against the substitute controller, both on the loopback:
// the tool's "broadcast" goes to 127.0.0.1, the controller answers to the
// tool's port and takes configuration on the port its record names.
class DeviceTool : public ::testing::Test {
protected:
    DeviceTool() {
        settings.port = freeUdpPort();
        ports.answers = freeUdpPort();
        UdpReplyPorts replies;
        replies.deviceConfig = ports.answers;
        controller = std::make_unique<UdpResponder>(DeviceConfig(settings), replies);
        controller->listen(QHostAddress::LocalHost, {0, settings.port});
        // The first local port is taken as the one chosen for the 0 in the listen list.
        ports.search = controller->localPorts().constFirst();
        ports.searchAlternative = settings.port;
        ports.broadcast = QHostAddress(QHostAddress::LocalHost);
        link = std::make_unique<studio::DeviceConfigLink>(ports);
        EXPECT_TRUE(link->open());
        tab = std::make_unique<studio::DeviceConfigTab>(*link, devices, 20ms);
        tab->prepare({QStringLiteral("127.0.0.1")});
        // The request text of each answered datagram is kept for the checks on what was sent.
        QObject::connect(
            controller.get(), &UdpResponder::answered,
            [this](const QString &, const QString &request) { requests.append(request); });
    }

    void findController() {
        tab->search();
        // Waits up to 5 s for exactly one row.
        ASSERT_TRUE(QTest::qWaitFor([this] { return tab->deviceList().count() == 1; }, 5000));
    }

    // The answers of one set request have arrived.
    bool waitForAnswer(const QString &text) {
        return QTest::qWaitFor([&] { return tab->resultText() == text; }, 5000);
    }

    DeviceConfig::Settings settings;
    studio::DeviceConfigPorts ports;
    std::unique_ptr<UdpResponder> controller;
    std::unique_ptr<studio::DeviceConfigLink> link;
    studio::DeviceList devices;
    std::unique_ptr<studio::DeviceConfigTab> tab;
    QStringList requests;
};

TEST_F(DeviceTool, FindsTheControllerAndShowsItsRecord) {
    findController();
    EXPECT_EQ(tab->deviceList().item(0)->text(),
              QStringLiteral("名称:controller-sim (02:56:58:00:00:01)\n"
                             "IP:127.0.0.1 网关:192.168.20.254\nDHCP(自动获取IP)"));
    EXPECT_EQ(tab->resultText(), QStringLiteral("共找到1台设备"));
    EXPECT_EQ(tab->searchButtonText(), QStringLiteral("1.搜索设备(1)"));
    EXPECT_TRUE(tab->isDhcpMode());
    EXPECT_EQ(tab->boxes().at(0)->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(tab->boxes().at(3)->text(), QStringLiteral("8.8.8.8"));
    EXPECT_EQ(tab->targetPort(), settings.port);
    // The first request is the search, with a=0, and it carries the tool's answer port.
    EXPECT_EQ(requests.constFirst(), QStringLiteral("_0Ip?a=0&port=%1&gw=").arg(ports.answers));
    EXPECT_TRUE(tab->logText().contains(QStringLiteral("_0Ip?a=0")));
}

TEST_F(DeviceTool, SendsAFixedAddressToTheControllersPortAndShowsItsAnswer) {
    findController();
    tab->setDhcpMode(false);
    tab->boxes().at(0)->setText(QStringLiteral("10.0.0.9"));
    // Box 1 is left empty, yet the request below still carries n=255.255.255.0.
    tab->boxes().at(1)->clear();
    tab->boxes().at(4)->setText(QStringLiteral("8.8.4.4"));
    tab->setNow();
    EXPECT_EQ(tab->resultText(), QStringLiteral("正在等待设备回应..."));
    // Set stays disabled while the answer is awaited and is enabled again afterwards.
    EXPECT_FALSE(tab->isSetEnabled());
    ASSERT_TRUE(waitForAnswer(QStringLiteral("设备已完成参数设置!")));
    // The MAC comes from the record, with spaces in place of colons: 02:56:58:00:00:01 becomes "02
    // 56 58 00 00 01".
    EXPECT_TRUE(requests.contains(QStringLiteral("_0Ip?a=1&m=02 56 58 00 00 01&i=10.0.0.9&"
                                                 "n=255.255.255.0&g=192.168.20.254&d=8.8.8.8&"
                                                 "d2=8.8.4.4")));
    EXPECT_TRUE(QTest::qWaitFor([this] { return tab->isSetEnabled(); }, 5000));
}

TEST_F(DeviceTool, SendsTheDhcpRequestInDhcpMode) {
    findController();
    tab->setNow();
    ASSERT_TRUE(waitForAnswer(QStringLiteral("设备已完成参数设置!")));
    // In DHCP mode the request carries a=2 and the MAC only.
    EXPECT_TRUE(requests.contains(QStringLiteral("_0Ip?a=2&m=02 56 58 00 00 01")));
}

struct TypedCase {
    int box;
    const char *text;
};

class RefusedAddresses : public DeviceTool, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(RefusedAddresses, ShowTheErrorFocusTheBoxAndSendNothing) {
    findController();
    tab->show();
    // The tab is shown and active so that focusedBox reflects real keyboard focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(tab.get()));
    tab->setDhcpMode(false);
    tab->boxes().at(GetParam().box)->setText(QString::fromUtf8(GetParam().text));
    const qsizetype sent = requests.size();
    tab->setNow();
    EXPECT_TRUE(tab->isAddressErrorShown());
    EXPECT_EQ(tab->focusedBox(), tab->boxes().at(GetParam().box));
    EXPECT_TRUE(tab->isSetEnabled());
    // Gives any stray request 100 ms to arrive before the count is compared.
    QTest::qWait(100);
    EXPECT_EQ(requests.size(), sent);
}

// The refused inputs include an octet above 255, a letter O in place of a zero, a leading zero, an
// empty part, and three-part addresses in boxes 1 and 2.
INSTANTIATE_TEST_SUITE_P(Table, RefusedAddresses,
                         ::testing::Values(TypedCase{0, "1.2.3.4"}, TypedCase{0, "0.1.2.3"},
                                           TypedCase{0, "10.0.0.255"}, TypedCase{0, "10.0.0.300"},
                                           TypedCase{0, "10.0.O.1"}, TypedCase{0, "010.0.0.1"},
                                           TypedCase{0, "10..0.0.1"}, TypedCase{1, "255.255.0"},
                                           TypedCase{2, "192.168.1"}));

TEST_F(DeviceTool, WithoutAControllerSaysNoneWasFound) {
    // With the responder destroyed, nothing answers. The button is disabled during the search and
    // shows no count; it comes back within 5 s with the not-found notice shown.
    controller.reset();
    tab->search();
    EXPECT_FALSE(tab->isSearchEnabled());
    EXPECT_EQ(tab->searchButtonText(), QStringLiteral("1.搜索设备"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return tab->isSearchEnabled(); }, 5000));
    EXPECT_TRUE(tab->isNotFoundShown());
}

TEST_F(DeviceTool, TheLastStatusWordOfTheAnswersStays) {
    // handleAnswer is called directly, without the network.
    tab->handleAnswer(QStringLiteral("_Info#RCV"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(tab->resultText(), QStringLiteral("设备已收到配置参数，正在处理..."));
    tab->handleAnswer(QStringLiteral("_Info#BOOT"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(tab->resultText(), QStringLiteral("设备完成设置，正在重启..."));
    // An answer holding two status words shows the last one, BUSY.
    tab->handleAnswer(QStringLiteral("_Info#RCV_Info#BUSY"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(tab->resultText(), QStringLiteral("设备忙碌中..."));
}

TEST_F(DeviceTool, APort9600ReplyMakesTheSetRequestGoThereFromEveryBranch) {
    const QString reply =
        QStringLiteral("AA BB CC DD|10.0.0.5|0|10.0.0.5|255.0.0.0|10.0.0.1||x|9600");
    // The last field, 9600, becomes the target port, and the reply switches the tab out of DHCP
    // mode.
    tab->handleAnswer(reply, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(tab->targetPort(), 9600);
    EXPECT_FALSE(tab->isDhcpMode());
    EXPECT_EQ(tab->boxes().at(0)->text(), QStringLiteral("10.0.0.5"));
    for (const QStringList &addresses :
         {QStringList{}, QStringList{QStringLiteral("127.0.0.1")},
          QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")}}) {
        // With zero, one and two local addresses, at least one request is sent and one per
        // address; the second argument of each is the port, 9600.
        tab->prepare(addresses);
        tab->chooseRow(0);
        QSignalSpy sent(link.get(), &studio::DeviceConfigLink::requestSent);
        tab->setNow();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return sent.size() == qMax(1, int(addresses.size())); }, 5000));
        for (const QList<QVariant> &each : sent)
            EXPECT_EQ(each.at(1).toUInt(), 9600u);
    }
}

struct BadInput {
    QByteArray datagram;
};

class BadAnswers : public DeviceTool, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadAnswers, AddNoRowAndLeaveTheToolWorking) {
    QUdpSocket peer;
    peer.writeDatagram(GetParam().datagram, QHostAddress::LocalHost, ports.answers);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return tab->logText().contains(QStringLiteral("<- 127.0.0.1")); }, 5000));
    EXPECT_EQ(tab->deviceList().count(), 0);
    findController();
}

// Oversized, nearly empty, binary and overlong-field datagrams.
INSTANTIATE_TEST_SUITE_P(
    Table, BadAnswers,
    ::testing::Values(BadInput{QByteArray(60000, '|')}, BadInput{"|"},
                      BadInput{QByteArray("\xff\xfe\xc0 \x80|x|1|a|b|c", 16)},
                      BadInput{QByteArray(9, '|').prepend(QByteArray(6000, 'M'))},
                      BadInput{QByteArray("MACMAC|") + QByteArray(60000, 'x') + "|1|a|b|c"}));

TEST_F(DeviceTool, AFloodOfRecordsOverTheNetworkFillsTheListToItsBoundAndNoFurther) {
    QUdpSocket flood;
    // arg(i, 4) pads with spaces to width 4, for example "<b>   7</b>".
    for (int i = 0; i < 3 * studio::DeviceList::MaxRows; ++i) {
        flood.writeDatagram(QStringLiteral("<b>%1</b>|ip|0|a|n|g").arg(i, 4).toUtf8(),
                            QHostAddress::LocalHost, ports.answers);
        // In bursts the socket's buffer can take, as a busy network would send them.
        if (i % 50 == 0)
            QCoreApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return tab->deviceList().count() == studio::DeviceList::MaxRows; }, 10000));
    // The record has no name, and its first field appears in the parentheses as literal text, tags
    // included.
    EXPECT_TRUE(tab->deviceList().item(0)->text().startsWith(QStringLiteral("名称: (<b>")));
    // The message text carries the bound, 1024.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return tab->resultText() == QStringLiteral("设备列表已满 (1024 台)，不再添加新设备.");
        },
        10000));
}

TEST_F(DeviceTool, StopsAddingRowsAtTheBoundAndSaysSo) {
    // arg(i, 4, 10, '0') gives names such as "MAC 0007", so each row differs.
    for (int i = 0; i < studio::DeviceList::MaxRows + 10; ++i)
        tab->handleAnswer(QStringLiteral("MAC %1|ip|0|a|n|g").arg(i, 4, 10, QLatin1Char('0')),
                          QStringLiteral("127.0.0.1"));
    EXPECT_EQ(tab->deviceList().count(), studio::DeviceList::MaxRows);
    EXPECT_EQ(tab->resultText(), QStringLiteral("设备列表已满 (1024 台)，不再添加新设备."));
    // clear() empties the list once it is full.
    tab->clear();
    EXPECT_EQ(tab->deviceList().count(), 0);
}

} // namespace
