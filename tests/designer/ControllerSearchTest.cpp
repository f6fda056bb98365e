/*
 * Tests the controller search, started from the main window and from the new-project tab, against
 * loopback sockets. The fixture binds the probe socket before the form starts and puts its port
 * into the designer's port settings. answerFrom sends from a chosen loopback address to the
 * designer's answer port, so the source address is what should appear as the host. The tests check
 * the probe text, that only the first answer after a search sets the page's host, that answers go
 * to whichever search ran last, and that a busy answer port gives a message and sends no probe.
 */
#include "tools/NewProjectTab.h"
#include "tools/NewProjectTool.h"
#include "workspace/PageEditor.h"

#include "FreeUdpPort.h"
#include "MainFormFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// A controller on the loopback: it hears the probe on one address and
// answers from another, as a controller elsewhere on the network would.
class ControllerSearch : public MainForm {
protected:
    ControllerSearch() {
        // Binding to port 0 picks a free port; its number is stored before startOnPage reads the
        // settings.
        probes.bind(QHostAddress::LocalHost, 0);
        ports.controllerSearch.probe = probes.localPort();
    }

    QString nextProbe() {
        // Waits up to 5 s and returns an empty string if no probe arrives.
        if (!probes.hasPendingDatagrams() && !probes.waitForReadyRead(5000))
            return QString();
        return QString::fromUtf8(probes.receiveDatagram().data());
    }

    // Answers from `address` with `content` to the designer's answer port.
    void answerFrom(const char *address, const QByteArray &content = "Varnex") {
        QUdpSocket controller;
        ASSERT_TRUE(controller.bind(QHostAddress(QLatin1String(address)), 0));
        controller.writeDatagram(content, QHostAddress::LocalHost,
                                 form->controllerFinder().answerPort());
    }

    QLineEdit *hostBox() const { return form->findChild<QLineEdit *>(QStringLiteral("PageHost")); }
    QString pageHost() const { return form->editor().document().value(0, "Host"); }

    QUdpSocket probes;
};

TEST_F(ControllerSearch, TheFirstAnswerAfterTheSearchButtonBecomesThePagesHost) {
    startOnPage("");
    form->findChild<QPushButton *>(QStringLiteral("FindHost"))->click();
    EXPECT_EQ(nextProbe(), QStringLiteral("Find_Varnex.tsk"));

    answerFrom("127.0.0.5");
    ASSERT_TRUE(QTest::qWaitFor([&] { return hostBox()->text() == "127.0.0.5"; }));
    EXPECT_EQ(pageHost(), QStringLiteral("127.0.0.5"));
    EXPECT_EQ(form->editor().loaded().TargetHost, QStringLiteral("127.0.0.5"));

    // Later answers fill the box only; the page keeps the first.
    answerFrom("127.0.0.6", QByteArray(60000, '\0'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hostBox()->text() == "127.0.0.6"; }));
    EXPECT_EQ(pageHost(), QStringLiteral("127.0.0.5"));
}

TEST_F(ControllerSearch, TheLatestSearchTakesTheAnswers) {
    startOnPage("");
    studio::NewProjectTab &tab = form->tool<studio::NewProjectTool>().tab();
    tab.findChild<QPushButton *>(QStringLiteral("FindNewProjectHost"))->click();
    EXPECT_EQ(nextProbe(), QStringLiteral("Find_Varnex.tsk"));
    answerFrom("127.0.0.7");
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab.choice().host == "127.0.0.7"; }));
    // The new-project search's answer does not reach the page's host box.
    EXPECT_NE(hostBox()->text(), QStringLiteral("127.0.0.7"));

    form->findChild<QPushButton *>(QStringLiteral("FindHost"))->click();
    EXPECT_EQ(nextProbe(), QStringLiteral("Find_Varnex.tsk"));
    answerFrom("127.0.0.8");
    ASSERT_TRUE(QTest::qWaitFor([&] { return hostBox()->text() == "127.0.0.8"; }));
    // The page search's answer leaves the tab's earlier choice alone.
    EXPECT_EQ(tab.choice().host, QStringLiteral("127.0.0.7"));
}

TEST_F(ControllerSearch, AnAnswerPortInUseIsNamedAndNothingIsSent) {
    QUdpSocket holder;
    // DontShareAddress keeps the designer from binding the same port.
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, freeUdpPort(), QUdpSocket::DontShareAddress));
    ports.controllerSearch.answers = holder.localPort();
    startOnPage("");
    form->findChild<QPushButton *>(QStringLiteral("FindHost"))->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("无法接收中控的回应: ")));
    // Nothing reaches the probe socket within 300 ms.
    EXPECT_FALSE(probes.waitForReadyRead(300));
}

} // namespace
