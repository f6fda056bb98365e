#include "workspace/DemoMode.h"
#include "net/TaskSender.h"
#include "workspace/PageEditor.h"
#include "workspace/SurfaceItems.h"

#include "ProjectPictures.h"
#include "TempFolder.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

using namespace studio;

namespace {

struct TaskCase {
    const char *task;
    const char *sent;
};

class TaskTexts : public ::testing::TestWithParam<TaskCase> {};

TEST_P(TaskTexts, GetTheirEmptyParameterUnlessTheyHaveOne) {
    EXPECT_EQ(DemoMode::taskText(QString::fromLatin1(GetParam().task)),
              QString::fromLatin1(GetParam().sent));
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskTexts,
                         ::testing::Values(TaskCase{"a.tsk", "a.tsk?="}, TaskCase{"?x", "?x?="},
                                           TaskCase{"a?x", "a?x?="}, TaskCase{"ab?x=1", "ab?x=1"}));

// A controller on 127.0.0.1 that keeps what it is sent, and a page of a
// push button, a knob, a two-state pair, a page switch and buttons of
// other kinds of action.
class Demo : public ::testing::Test {
protected:
    Demo() {
        controller.listen(QHostAddress::LocalHost, 0);
        // Each accepted connection appends its bytes to one shared buffer, so the arrival order of
        // tasks across connections stays visible.
        QObject::connect(&controller, &QTcpServer::newConnection, [this] {
            QTcpSocket *client = controller.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::readyRead,
                             [this, client] { received += client->readAll(); });
        });
        writePicture(project.path(QStringLiteral("res/b.png")), QSize(40, 40));
        project.write(
            QStringLiteral("index.ui"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n"
            "  <setting Width=\"800\" Height=\"600\"/>\n"
            "  <Button src=\"b.png\" X=\"0\" Y=\"0\" type=\"1\" Alpha2=\"40\" Task=\"go.tsk\"/>\n"
            "  <Button src=\"b.png\" X=\"100\" Y=\"100\" Width=\"100\" Height=\"100\" type=\"3\" "
            "Task=\"k.tsk\"/>\n"
            "  <Button src=\"b.png\" X=\"300\" Y=\"0\" type=\"2\" Tag=\"g\" Task=\"off.tsk\" "
            "onDown=\"on.tsk\"/>\n"
            "  <Button src=\"b.png\" X=\"400\" Y=\"0\" type=\"2\" Tag=\"g\"/>\n"
            "  <Button src=\"b.png\" X=\"500\" Y=\"0\" type=\"1\" Task=\"second.ui\"/>\n"
            "  <Button src=\"b.png\" X=\"600\" Y=\"0\" type=\"1\" "
            "Task=\"_ENG=1;LoadUI(&quot;second.ui&quot;)\"/>\n"
            "  <Button src=\"b.png\" X=\"600\" Y=\"50\" type=\"1\" "
            "Task=\"_ENG=2; call('lamp.tsk')\"/>\n"
            "  <Button src=\"b.png\" X=\"600\" Y=\"100\" type=\"1\" Task=\".ui.tsk\"/>\n"
            "  <Button src=\"b.png\" X=\"600\" Y=\"150\" type=\"1\" Task=\"x.ui\"/>\n"
            "  <Button src=\"b.png\" X=\"600\" Y=\"200\" type=\"1\" Task=\"lamp.tsk?on=1\"/>\n"
            "  <Button src=\"b.png\" X=\"600\" Y=\"250\" type=\"1\" "
            "Task=\"@ShowDownloadForm\"/>\n"
            "</data>\n");
        editor.OpenPage(project.path() + QDir::separator(), QStringLiteral("index.ui"));
        demo.setTarget(QStringLiteral("127.0.0.1"), controller.serverPort());
    }

    // Element ids count from the setting as 0, so the buttons are 1 to 11 in page order.
    TmyImage *image(int xmlId) const {
        for (QGraphicsItem *item : editor.surface().objects()) {
            if (auto *found = dynamic_cast<TmyImage *>(item); found && itemTag(found) == xmlId)
                return found;
        }
        return nullptr;
    }

    // Waits up to 100 × 20 ms. received only grows, so concatenated texts check the order of
    // arrival.
    bool waitFor(const QByteArray &text) {
        for (int i = 0; i < 100 && !received.contains(text); ++i)
            QTest::qWait(20);
        return received.contains(text);
    }

    QTcpServer controller;
    QByteArray received;
    TempFolder project;
    PageEditor editor;
    studio::TaskSender sender;
    QStringList sent;
    // Declared after editor and sender, so both exist when demo is constructed from them.
    DemoMode demo{editor, [this](const QString &host, quint16 port, const QString &task) {
                      sent.append(task);
                      sender.send(host, port, task);
                  }};
};

TEST_F(Demo, APushButtonLooksPressedAndSendsItsTaskOnRelease) {
    TmyImage *button = image(1);
    demo.press(button, QPointF(5, 5));
    // Alpha2 of 40 gives an opacity of 0.4 while the button is held.
    EXPECT_DOUBLE_EQ(button->opacity(), 0.4);
    demo.release();
    EXPECT_DOUBLE_EQ(button->opacity(), 1.0);
    EXPECT_TRUE(waitFor("go.tsk"));
}

TEST_F(Demo, AKnobTurnsAndReportsItsPercent) {
    TmyImage *knob = image(2);
    // From right of the centre (150,150) to below it: a quarter turn.
    demo.press(knob, QPointF(190, 150));
    demo.move(QPointF(150, 190));
    EXPECT_DOUBLE_EQ(knob->rotation(), 90);
    EXPECT_TRUE(waitFor("_index.ui_Slider5.tsk?vol=30"));
    demo.release();
}

TEST_F(Demo, OneOfAGroupIsDownAndItSendsItsOnTask) {
    // Button 4 goes down first; pressing button 3 of the same group then puts 3 down (opacity 0.5)
    // and 4 back up.
    demo.press(image(4), QPointF());
    demo.release();
    demo.press(image(3), QPointF());
    demo.release();
    EXPECT_DOUBLE_EQ(image(3)->opacity(), 0.5);
    EXPECT_DOUBLE_EQ(image(4)->opacity(), 1.0);
    EXPECT_TRUE(waitFor("on.tsk"));
}

TEST_F(Demo, APageSwitchOpensThePage) {
    QSignalSpy pages(&demo, &DemoMode::pageWanted);
    demo.press(image(5), QPointF());
    demo.release();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.at(0).at(0).toString(), QStringLiteral("second.ui"));
}

// What a press of a button with this action does in the demonstration: the
// page it opens, the task it sends; code runs on the panel only.
TEST_F(Demo, ActionsAreTakenForWhatThePlayerTakesThemFor) {
    const struct {
        int xmlId;
        const char *page;
        const char *task;
    } cases[] = {
        {6, "", ""},               // code naming a page
        {7, "", ""},               // code naming a task
        {8, "", ".ui.tsk"},        // ".ui" at the start names no page
        {9, "x.ui", ""},           // a page
        {10, "", "lamp.tsk?on=1"}, // a task with its parameter
        {11, "", ""},              // the player's own panel
    };
    // Each case starts with an empty sent list and a new spy, so it sees only its own press.
    for (const auto &c : cases) {
        sent.clear();
        QSignalSpy pages(&demo, &DemoMode::pageWanted);
        demo.press(image(c.xmlId), QPointF());
        demo.release();
        EXPECT_EQ(pages.isEmpty() ? QString() : pages.at(0).at(0).toString(),
                  QString::fromUtf8(c.page))
            << c.xmlId;
        EXPECT_EQ(sent.isEmpty() ? QString() : sent.constFirst(), QString::fromUtf8(c.task))
            << c.xmlId;
    }
}

TEST_F(Demo, TasksGoOverOneKeptConnectionAndAFailureIsReportedAndRetried) {
    QSignalSpy reports(&sender, &studio::TaskSender::sent);
    demo.press(image(1), QPointF());
    demo.release();
    ASSERT_TRUE(waitFor("go.tsk"));
    demo.press(image(10), QPointF());
    demo.release();
    ASSERT_TRUE(waitFor("go.tsklamp.tsk?on=1"));
    // Sockets taken from a QTcpServer are its children, so one child means both tasks shared one
    // connection.
    EXPECT_EQ(controller.findChildren<QTcpSocket *>().size(), 1);
    ASSERT_EQ(reports.size(), 2);
    // The second report names the second task after "Send Data/".
    EXPECT_EQ(reports.at(1).at(0).toString(), QStringLiteral("Send Data/lamp.tsk?on=1"));

    // Leaves a port that refuses connections.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    demo.setTarget(QStringLiteral("127.0.0.1"), port);
    QSignalSpy failures(&sender, &studio::TaskSender::failed);
    demo.press(image(1), QPointF());
    demo.release();
    ASSERT_TRUE(failures.wait(3000));
    // The failure is reported within 3 s, with text beginning "TCP Exception/".
    EXPECT_TRUE(failures.at(0).at(0).toString().startsWith(QStringLiteral("TCP Exception/")));
    // The next send connects anew, and reaches a controller that is back.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, port));
    QObject::connect(&closed, &QTcpServer::newConnection, [&] {
        QTcpSocket *client = closed.nextPendingConnection();
        QObject::connect(client, &QTcpSocket::readyRead,
                         [this, client] { received += client->readAll(); });
    });
    demo.press(image(1), QPointF());
    demo.release();
    // received already holds "go.tsklamp.tsk?on=1", so this match needs a go.tsk straight after
    // them, which only the new connection can bring.
    EXPECT_TRUE(waitFor("lamp.tsk?on=1go.tsk"));
}

} // namespace
