/*
 * Drives studio::NetworkCheck over the loopback and checks the text rows it sends through rowAdded
 * until it emits finished. The Check fixture gives each case a free UDP port for answers, a fake
 * pinger that succeeds only for chosen gateway hosts, and a run helper that starts a check and
 * gathers its rows. Cases then vary which gateways answer, what reply the probe gets and which TCP
 * services are listed with setServices. Ping reasons, reply lengths and service hosts decide which
 * rows follow the fixed header.
 */
#include "net/NetworkCheck.h"

#include "DeviceConfig.h"
#include "FreeUdpPort.h"
#include "UdpResponder.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpServer>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace std::chrono_literals;

// The check of one address, 127.0.0.23, with gateways that answer as the
// case says; the probe goes to the loopback.
class Check : public ::testing::Test {
protected:
    // Each case gets its own free port for the probe's reply, because the check receives replies
    // there and ControllerAnswers sends to it directly.
    Check() { ports.testAnswers = freeUdpPort(); }

    // Each call appends the host to the shared static pinged list. The reason string is always
    // empty, so failure rows carry no parenthesised reason, unlike in ARefusedPingSaysWhy.
    studio::NetworkCheck::Pinger gateways(std::set<QString> answering) {
        return [answering](const QString &host) {
            pinged.append(host);
            return studio::PingResult{answering.count(host) > 0, QString()};
        };
    }

    QStringList run(studio::NetworkCheck &check, const QStringList &addresses) {
        QStringList rows;
        // The row handler and the spy are both attached before check() so that rows and a finished
        // signal emitted synchronously, as for an empty address list, are not lost. The wait is
        // needed only when finished has not fired yet.
        QObject::connect(&check, &studio::NetworkCheck::rowAdded,
                         [&rows](const QString &row) { rows.append(row); });
        QSignalSpy finished(&check, &studio::NetworkCheck::finished);
        EXPECT_TRUE(check.check(addresses));
        if (finished.isEmpty()) {
            EXPECT_TRUE(finished.wait(5000));
        }
        return rows;
    }

    static inline QStringList pinged;
    // Both zero ports are replaced per case: testAnswers in the constructor and controller in the
    // responder case.
    studio::NetworkCheckPorts ports{0, 0, QHostAddress(QHostAddress::LocalHost)};
};

struct GatewayCase {
    std::set<QString> answering;
    QStringList rows;
};

class GatewayRows : public Check, public ::testing::WithParamInterface<GatewayCase> {};

TEST_P(GatewayRows, FollowTheAddressDirectly) {
    pinged.clear();
    studio::NetworkCheck check(ports, gateways(GetParam().answering), 10ms);
    const QStringList rows = run(check, {QStringLiteral("127.0.0.23")});
    // The size check keeps both mid() calls inside the list: three header rows (adapter count,
    // blank, adapter 0 with its IP), then the case's gateway rows.
    ASSERT_GE(rows.size(), 3 + GetParam().rows.size());
    EXPECT_EQ(rows.mid(0, 3),
              (QStringList{QStringLiteral("检测电脑网络连接情况,共有(1)个网卡"), QString(),
                           QStringLiteral("*********网卡(0)IP:127.0.0.23 *********")}));
    EXPECT_EQ(rows.mid(3, GetParam().rows.size()), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GatewayRows,
    ::testing::Values(GatewayCase{{QStringLiteral("127.0.0.1")},
                                  {QStringLiteral(" Ping网关127.0.0.1 已连接！")}},
                      GatewayCase{{QStringLiteral("127.0.0.254")},
                                  {QStringLiteral(" Ping网关127.0.0.254 已连接！")}},
                      GatewayCase{{},
                                  {QStringLiteral(" Ping网关127.0.0.1 无法连接!"),
                                   QStringLiteral(" Ping网关127.0.0.254 无法连接!")}}));

TEST_F(Check, WithoutAnAddressSaysThereIsNoNetwork) {
    studio::NetworkCheck check(ports, gateways({}), 10ms);
    EXPECT_EQ(run(check, {}), QStringList{QStringLiteral("电脑中没有可用网络!")});
}

TEST_F(Check, ARefusedPingSaysWhy) {
    studio::NetworkCheck check(
        ports,
        [](const QString &) {
            return studio::PingResult{false, QStringLiteral("no permission")};
        },
        10ms);
    const QStringList rows = run(check, {QStringLiteral("127.0.0.23")});
    // The pinger's reason is appended in parentheses after the failure row.
    EXPECT_TRUE(rows.contains(QStringLiteral(" Ping网关127.0.0.1 无法连接! (no permission)")));
}

TEST_F(Check, WithoutAnAnswerGivesTheFourAdviceRows) {
    studio::NetworkCheck check(ports, gateways({}), 10ms);
    const QStringList rows = run(check, {QStringLiteral("127.0.0.23")});
    // With a 10 ms wait and nothing replying on testAnswers, the list ends with the
    // controller-test heading, the error row and four numbered advice rows.
    EXPECT_EQ(rows.mid(rows.size() - 6),
              (QStringList{QStringLiteral("********正在测试和中控设备通讯**********"),
                           QStringLiteral("网络错误： 本程序无法访问中控设备,"),
                           QStringLiteral("       1.请确保本程序没有被windows自带网络防火墙屏蔽."),
                           QStringLiteral("       2.请尝试关闭windows防火墙或其它第三方防火墙"),
                           QStringLiteral("       3.检查网络连接和设置后，请尝试重启本程序或电脑"),
                           QStringLiteral("       4.请确保中控/平板/本电脑在同一局域网内")}));
}

TEST_F(Check, TheSubstituteControllerAnswersTheProbe) {
    UdpReplyPorts replies;
    replies.networkTest = ports.testAnswers;
    // The responder replies to networkTest, which is the check's testAnswers port. Listening on
    // port 0 lets the system choose a port, and that port becomes ports.controller, where the
    // probe is sent.
    UdpResponder controller(DeviceConfig(DeviceConfig::Settings{}), replies);
    ASSERT_TRUE(controller.listen(QHostAddress::LocalHost, {0}));
    ports.controller = controller.localPorts().constFirst();
    // 1500 ms leaves the responder's reply time to arrive before the verdict.
    studio::NetworkCheck check(ports, gateways({}), 1500ms);
    const QStringList rows = run(check, {QStringLiteral("127.0.0.1")});
    EXPECT_TRUE(rows.contains(QStringLiteral("本程序局域网内通讯正常!")));
    EXPECT_EQ(rows.mid(rows.size() - 5),
              (QStringList{QStringLiteral("网络正常: 防火墙网络通畅!"), QString(),
                           QStringLiteral("*******网络正常,其它提示********"),
                           QStringLiteral("       1.请确保平板和本电脑在同一局域网内"),
                           QStringLiteral("       2.请确保平板已经打开Panelo")}));
}

struct AnswerCase {
    QByteArray answer;
    int programRows;
};

class ControllerAnswers : public Check, public ::testing::WithParamInterface<AnswerCase> {};

// The test answers itself, from the loopback, before the verdict.
TEST_P(ControllerAnswers, CountButOnlyLongerOnesSaySo) {
    studio::NetworkCheck check(ports, gateways({}), 300ms);
    QStringList rows;
    QObject::connect(&check, &studio::NetworkCheck::rowAdded,
                     [&rows](const QString &row) { rows.append(row); });
    QSignalSpy finished(&check, &studio::NetworkCheck::finished);
    ASSERT_TRUE(check.check({QStringLiteral("127.0.0.1")}));
    QUdpSocket controller;
    // The reply is sent between starting the check and waiting for finished, which is why run() is
    // not used here.
    controller.writeDatagram(GetParam().answer, QHostAddress::LocalHost, ports.testAnswers);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(rows.count(QStringLiteral("本程序局域网内通讯正常!")), GetParam().programRows);
    EXPECT_TRUE(rows.contains(QStringLiteral("网络正常: 防火墙网络通畅!")));
}

// Any datagram yields the firewall-clear verdict, but only ones longer than two bytes add the
// in-LAN row: "ok" (2 bytes) and "x" (1) give 0 rows, "abc" (3) and the four raw bytes give 1. The
// explicit length keeps the embedded zero byte in the array.
INSTANTIATE_TEST_SUITE_P(Table, ControllerAnswers,
                         ::testing::Values(AnswerCase{"ok", 0}, AnswerCase{"x", 0},
                                           AnswerCase{"abc", 1},
                                           AnswerCase{QByteArray("\xff\xfe\x00\x01", 4), 1}));

TEST_F(Check, SaysAfterTheVerdictWhetherTheServicesAnswer) {
    QTcpServer controller;
    ASSERT_TRUE(controller.listen(QHostAddress::LocalHost, 0));
    // Listening and then closing leaves a port with nothing behind it, so connecting to it fails.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    studio::NetworkCheck check(ports, gateways({}), 1500ms);
    const QString host = QStringLiteral("127.0.0.1");
    // The second service lists the closed port before the live one; the third has no host.
    check.setServices(
        {{QStringLiteral("中控"), host, {closedPort}},
         {QStringLiteral("程序传送服务"), host, {closedPort, controller.serverPort()}},
         {QStringLiteral("中控"), QString(), {8800}}});
    const QStringList rows = run(check, {host});
    ASSERT_GE(rows.size(), 3);
    // Only the prefix up to the reason's opening parenthesis is fixed; the streamed text prints
    // the actual row if the check fails.
    EXPECT_TRUE(rows.at(rows.size() - 3)
                    .startsWith(QStringLiteral("中控 127.0.0.1:%1 无法连接! (").arg(closedPort)))
        << qPrintable(rows.at(rows.size() - 3));
    // For a service with several ports, only the one that connected is reported: no failure row
    // for its closed port appears between the first service's row and this one.
    EXPECT_EQ(rows.at(rows.size() - 2),
              QStringLiteral("程序传送服务 127.0.0.1:%1 已连接！").arg(controller.serverPort()));
    // A service without a host gets the no-address row as its result.
    EXPECT_EQ(rows.constLast(), QStringLiteral("中控: 当前页面没有设置地址"));
}

} // namespace
