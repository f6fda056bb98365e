/*
 * Checks the text protocol spoken with network controllers. It covers how a bar-separated reply
 * becomes a record and the texts of its list row, how status answers are told apart, and how typed
 * fixed addresses are checked and cleaned. It also covers how search and set requests are written.
 * Each parameterised table runs one free function over a list of inputs and expected results. The
 * DeviceRows tests drive a single DeviceList through adds, updates, its row bound and its CSV
 * output.
 */
#include "net/DeviceList.h"
#include "net/DeviceRecord.h"
#include "net/DeviceSettings.h"

#include <gtest/gtest.h>

namespace {

using studio::DeviceAnswer;
using studio::DeviceList;
using studio::DeviceSettings;
using studio::SettingsField;

// A complete nine-field reply: MAC with blanks, current address, mode flag 1 for DHCP, fixed
// address, netmask, gateway, two DNS servers separated by a blank, name and answer port.
const QString HallA = QStringLiteral("00 11 22 33 44 55|192.168.1.20|1|192.168.20.1|255.255.255.0|"
                                     "192.168.1.1|8.8.8.8 114.114.114.114|Hall A|8800");

// One reply is traced through every reader, from the raw fields to the row texts and the port a
// later request is sent to.
TEST(DeviceReply, TheNineFieldReplyIsReadFieldByField) {
    const studio::DevIP_rec record = studio::ParseDeviceReply(HallA);
    EXPECT_EQ(record.MAC, QStringLiteral("00 11 22 33 44 55"));
    EXPECT_EQ(record.CurrentIP, QStringLiteral("192.168.1.20"));
    EXPECT_TRUE(record.isDhcp());
    EXPECT_EQ(record.ipaddr, QStringLiteral("192.168.20.1"));
    EXPECT_EQ(record.netmask, QStringLiteral("255.255.255.0"));
    EXPECT_EQ(record.gateway, QStringLiteral("192.168.1.1"));
    EXPECT_EQ(record.DNS, QStringLiteral("8.8.8.8 114.114.114.114"));
    EXPECT_EQ(record.DevName, QStringLiteral("Hall A"));
    EXPECT_EQ(record.PORT, QStringLiteral("8800"));
    // The blanks of the MAC become colons in the caption, so "00 11 22 33 44 55" is shown as
    // 00:11:22:33:44:55.
    EXPECT_EQ(studio::rowCaption(record), QStringLiteral("名称:Hall A (00:11:22:33:44:55)"));
    EXPECT_EQ(studio::rowAddresses(record), QStringLiteral("IP:192.168.1.20 网关:192.168.1.1"));
    // The mode flag "1" selects the DHCP wording; flag "0" is shown as static in the CSV test
    // below.
    EXPECT_EQ(studio::rowMode(record), QStringLiteral("DHCP(自动获取IP)"));
    const studio::DnsServers dns = studio::splitDns(record.DNS);
    EXPECT_EQ(dns.first, QStringLiteral("8.8.8.8"));
    EXPECT_EQ(dns.second, QStringLiteral("114.114.114.114"));
    // The ninth field "8800" is used as the target port, being a valid number.
    EXPECT_EQ(studio::SelDevTargetPORT(record), 8800);
}

// Holds one raw reply with the MAC, name and port fields expected from it and the port
// SelDevTargetPORT should pick; the three texts compare as they are stored, the port as a number.
struct ReplyCase {
    const char *reply;
    const char *mac;
    const char *name;
    const char *port;
    quint16 targetPort;
};

class DeviceReplies : public ::testing::TestWithParam<ReplyCase> {};

// For every row of the table, parses the reply and compares the stored fields and the chosen
// target port.
TEST_P(DeviceReplies, GiveTheirMacNameAndTargetPort) {
    const ReplyCase &c = GetParam();
    const studio::DevIP_rec record = studio::ParseDeviceReply(QString::fromUtf8(c.reply));
    EXPECT_EQ(record.MAC, QString::fromUtf8(c.mac));
    EXPECT_EQ(record.DevName, QString::fromUtf8(c.name));
    EXPECT_EQ(record.PORT, QString::fromUtf8(c.port));
    EXPECT_EQ(studio::SelDevTargetPORT(record), c.targetPort);
}

// 8800 is the fallback target port throughout: a missing port, "9600|x", "96" and "70000" all end
// there, while a plain "9600" is taken as given.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceReplies,
    ::testing::Values(
        // Six fields: no DNS, name or port.
        ReplyCase{"AA BB CC|10.0.0.9|0|10.0.0.9|255.0.0.0|10.0.0.1", "AA BB CC", "", "", 8800},
        ReplyCase{"AA BB CC|ip|0|a|n|g|d|n|9600", "AA BB CC", "n", "9600", 9600},
        // The ninth part keeps any further bars.
        ReplyCase{"AA BB CC|ip|0|a|n|g|d|n|9600|x", "AA BB CC", "n", "9600|x", 8800},
        ReplyCase{"AA BB CC|ip|0|a|n|g|d|n|96", "AA BB CC", "n", "96", 8800},
        ReplyCase{"AA BB CC|ip|0|a|n|g|d|n|70000", "AA BB CC", "n", "70000", 8800},
        // Five fields, or no first field: no MAC.
        ReplyCase{"AA BB CC|ip|0|a|n", "", "", "", 8800},
        ReplyCase{"|ip|0|a|n|g|d|n|9600", "", "", "", 8800},
        ReplyCase{"||||||||", "", "", "", 8800}, ReplyCase{"", "", "", "", 8800}));

// A DNS field text and the two server texts it should be split into, empty where no server is
// expected.
struct DnsCase {
    const char *dns;
    const char *first;
    const char *second;
};

class DnsTexts : public ::testing::TestWithParam<DnsCase> {};

TEST_P(DnsTexts, SplitIntoTheTwoBoxes) {
    const studio::DnsServers dns = studio::splitDns(QString::fromUtf8(GetParam().dns));
    EXPECT_EQ(dns.first, QString::fromUtf8(GetParam().first));
    EXPECT_EQ(dns.second, QString::fromUtf8(GetParam().second));
}

// "1.1.1" gives no server in either box, and surrounding or trailing blanks do not count as a
// second server.
INSTANTIATE_TEST_SUITE_P(Table, DnsTexts,
                         ::testing::Values(DnsCase{"8.8.8.8", "8.8.8.8", ""},
                                           DnsCase{"1.1.1", "", ""},
                                           DnsCase{" 8.8.8.8 1.1.1.1 ", "8.8.8.8", "1.1.1.1"},
                                           DnsCase{"8.8.8.8 ", "8.8.8.8", ""},
                                           DnsCase{"", "", ""}));

// A text received from a controller and the kind of answer it should be classed as.
struct AnswerCase {
    const char *text;
    DeviceAnswer answer;
};

class DeviceAnswers : public ::testing::TestWithParam<AnswerCase> {};

// answerOf sees a record-shaped text as a Record and otherwise looks at the status words after
// "_Info#".
TEST_P(DeviceAnswers, AreKnownByTheirLastStatusWord) {
    EXPECT_EQ(studio::answerOf(QString::fromUtf8(GetParam().text)), GetParam().answer);
}

// When a text holds both RCV and BOOT, Booting wins in both orders of the text; a bare "_Info#" is
// UnknownStatus.
INSTANTIATE_TEST_SUITE_P(Table, DeviceAnswers,
                         ::testing::Values(AnswerCase{"AA BB CC|ip|0|a|n|g", DeviceAnswer::Record},
                                           AnswerCase{"_Info#RCV", DeviceAnswer::Received},
                                           AnswerCase{"_Info#DON", DeviceAnswer::Done},
                                           AnswerCase{"_Info#ERR", DeviceAnswer::Refused},
                                           AnswerCase{"_Info#BUSY", DeviceAnswer::Busy},
                                           AnswerCase{"_Info#BOOT", DeviceAnswer::Booting},
                                           AnswerCase{"_Info#RCV_Info#BOOT", DeviceAnswer::Booting},
                                           // The order of the words, not of the text, decides.
                                           AnswerCase{"_Info#BOOT _Info#RCV",
                                                      DeviceAnswer::Booting},
                                           AnswerCase{"_Info#", DeviceAnswer::UnknownStatus}));

// Three typed boxes and the first box checkFixedAddress should refuse, or None when all three
// pass.
struct AddressCase {
    const char *address;
    const char *netmask;
    const char *gateway;
    SettingsField failing;
};

class TypedAddresses : public ::testing::TestWithParam<AddressCase> {};

// DHCP is turned off so the fixed address, mask and gateway are the values checked.
TEST_P(TypedAddresses, AreRefusedAtTheFirstBadBox) {
    DeviceSettings settings;
    settings.dhcp = false;
    settings.address = QString::fromUtf8(GetParam().address);
    settings.netmask = QString::fromUtf8(GetParam().netmask);
    settings.gateway = QString::fromUtf8(GetParam().gateway);
    EXPECT_EQ(studio::checkFixedAddress(settings), GetParam().failing);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedAddresses,
    ::testing::Values(AddressCase{"10.0.0.1", "255.0.0.0", "", SettingsField::None},
                      // Seven characters: too short to be a site's address.
                      AddressCase{"1.2.3.4", "", "", SettingsField::Address},
                      AddressCase{"0.1.2.3", "", "", SettingsField::Address},
                      AddressCase{"10.0.0.255", "", "", SettingsField::Address},
                      AddressCase{"10.0.0.300", "", "", SettingsField::Address},
                      AddressCase{"10.0.0.a1", "", "", SettingsField::Address},
                      AddressCase{"10.0.0..1", "", "", SettingsField::Address},
                      AddressCase{"10.0.0.1.", "", "", SettingsField::Address},
                      AddressCase{"010.0.0.1", "", "", SettingsField::Address},
                      AddressCase{"10.0.0.+1", "", "", SettingsField::Address},
                      // Blanks are removed before the check.
                      AddressCase{" 10.0. 0.1 ", "", "", SettingsField::None},
                      AddressCase{"10.0.0.1", "255.255.255", "", SettingsField::Netmask},
                      AddressCase{"10.0.0.1", "", "10.0.0", SettingsField::Gateway},
                      AddressCase{"10.0.0.1", "", "10.0.0.254", SettingsField::None}));

// checkFixedAddress writes back into the settings it checks: blanks are taken out of the address
// and an empty mask is filled in.
TEST(TypedAddresses, AnEmptyMaskBecomesTheClassCMask) {
    DeviceSettings settings;
    settings.dhcp = false;
    settings.address = QStringLiteral("10.0.0. 1");
    EXPECT_EQ(studio::checkFixedAddress(settings), SettingsField::None);
    EXPECT_EQ(settings.address, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(settings.netmask, QStringLiteral("255.255.255.0"));
}

TEST(AddressParts, AreNumberedFromOne) {
    EXPECT_EQ(studio::IPv4Octet(QStringLiteral("10.20.30.40"), 1), 10);
    EXPECT_EQ(studio::IPv4Octet(QStringLiteral("10.20.30.40"), 4), 40);
    EXPECT_EQ(studio::IPv4Octet(QStringLiteral("10.x.30.40"), 4), -1);
    EXPECT_EQ(studio::IPv4Octet(QStringLiteral("10.20"), 3), -1);
    EXPECT_FALSE(studio::IsValidIPv4(QStringLiteral("1.2.3")));
    EXPECT_TRUE(studio::IsValidIPv4(QStringLiteral("0.0.0.0")));
}

struct RequestCase {
    bool dhcp;
    const char *dns2;
    const char *request;
};

class SetRequests : public ::testing::TestWithParam<RequestCase> {};

// The address has a leading blank and the first DNS a trailing one, so the expected requests also
// show that setRequest trims them.
TEST_P(SetRequests, CarryTheSettingsInTheirOrder) {
    DeviceSettings settings;
    settings.mac = QStringLiteral("00 11 22 33 44 55");
    settings.dhcp = GetParam().dhcp;
    settings.address = QStringLiteral(" 10.0.0.9");
    settings.netmask = QStringLiteral("255.255.255.0");
    settings.gateway = QStringLiteral("10.0.0.1");
    settings.dns1 = QStringLiteral("8.8.8.8 ");
    settings.dns2 = QString::fromUtf8(GetParam().dns2);
    EXPECT_EQ(studio::setRequest(settings), QString::fromUtf8(GetParam().request));
}

// a=1 carries the fixed settings in the order m, i, n, g, d, d2. With DHCP, a=2 carries only the
// MAC and drops every typed value.
INSTANTIATE_TEST_SUITE_P(
    Table, SetRequests,
    ::testing::Values(
        RequestCase{false, "8.8.4.4",
                    "_0Ip?a=1&m=00 11 22 33 44 55&i=10.0.0.9&n=255.255.255.0&g=10.0.0.1&d=8.8.8.8"
                    "&d2=8.8.4.4"},
        // Five characters are no second server.
        RequestCase{false, "1.1.1",
                    "_0Ip?a=1&m=00 11 22 33 44 55&i=10.0.0.9&n=255.255.255.0&g=10.0.0.1&d=8.8.8.8"},
        RequestCase{true, "8.8.4.4", "_0Ip?a=2&m=00 11 22 33 44 55"}));

// The search request is a=0 with the port the answers should come back to and a gateway key left
// empty.
TEST(SearchRequest, NamesTheAnswerPortAndAnEmptyGateway) {
    EXPECT_EQ(studio::searchRequest(9930), QStringLiteral("_0Ip?a=0&port=9930&gw="));
}

// Rows are keyed by MAC, so a second reply from "00 11 22 33 44 55" replaces row 0 instead of
// adding a row.
TEST(DeviceRows, TheSameControllerAnsweringTwiceUpdatesItsOneRow) {
    DeviceList list;
    EXPECT_EQ(list.add(HallA).outcome, DeviceList::Outcome::Added);
    QString changed = HallA;
    changed.replace(QStringLiteral("192.168.1.20"), QStringLiteral("192.168.1.21"));
    const DeviceList::Result again = list.add(changed);
    EXPECT_EQ(again.outcome, DeviceList::Outcome::Updated);
    EXPECT_EQ(again.row, 0);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0).CurrentIP, QStringLiteral("192.168.1.21"));
    // reply() gives back the latest raw text stored for a MAC, here the changed one.
    EXPECT_EQ(list.reply(QStringLiteral("00 11 22 33 44 55")), changed);
}

// A reply whose MAC is too short is Ignored, and one longer than MaxReplyLength is TooLong;
// neither makes a row.
TEST(DeviceRows, AShortMacOrAnOverlongReplyIsNoRow) {
    DeviceList list;
    EXPECT_EQ(list.add(QStringLiteral("AB CD|ip|0|a|n|g")).outcome, DeviceList::Outcome::Ignored);
    // HallA plus MaxReplyLength more characters is certain to exceed the bound, whatever the bound
    // is.
    EXPECT_EQ(list.add(HallA + QString(DeviceList::MaxReplyLength, u'x')).outcome,
              DeviceList::Outcome::TooLong);
    EXPECT_EQ(list.count(), 0);
}

// Fills the list to MaxRows, then checks that a new MAC is refused while a listed one can still be
// updated.
TEST(DeviceRows, StopAtTheBoundAndKeepUpdatingTheListedOnes) {
    DeviceList list;
    // MACs are "MAC 0000", "MAC 0001" and so on, padded to four digits so each is distinct and at
    // least as long as the list requires.
    for (int i = 0; i < DeviceList::MaxRows; ++i)
        ASSERT_EQ(
            list.add(QStringLiteral("MAC %1|ip|0|a|n|g").arg(i, 4, 10, QLatin1Char('0'))).outcome,
            DeviceList::Outcome::Added);
    EXPECT_EQ(list.add(QStringLiteral("MAC new|ip|0|a|n|g")).outcome, DeviceList::Outcome::Full);
    // "MAC 0007" is already listed, so its new reply updates it even though the list is full.
    EXPECT_EQ(list.add(QStringLiteral("MAC 0007|ip2|0|a|n|g")).outcome,
              DeviceList::Outcome::Updated);
    EXPECT_EQ(list.count(), DeviceList::MaxRows);
    // Closing the tool empties the rows; the replies of new controllers still fit.
    list.clearRows();
    EXPECT_EQ(list.add(QStringLiteral("MAC new|ip|0|a|n|g")).outcome, DeviceList::Outcome::Added);
    EXPECT_EQ(list.reply(QStringLiteral("MAC new")), QStringLiteral("MAC new|ip|0|a|n|g"));
}

// The CSV has a header and CRLF line ends, and shows MACs with colons and the mode as DHCP or
// static. A name with a comma or quotes is quoted, its quotes doubled.
TEST(DeviceRows, AreSavedAsCsvWithTheirTextsQuoted) {
    DeviceList list;
    list.add(HallA);
    list.add(QStringLiteral("AA BB CC|10.0.0.9|0|a|n|g|d|Lobby, \"east\"|9600"));
    EXPECT_EQ(list.csv(),
              QStringLiteral("MAC,IP,Mode,Name,Port\r\n"
                             "00:11:22:33:44:55,192.168.1.20,DHCP,Hall A,8800\r\n"
                             "AA:BB:CC,10.0.0.9,static,\"Lobby, \"\"east\"\"\",9600\r\n"));
}

} // namespace
