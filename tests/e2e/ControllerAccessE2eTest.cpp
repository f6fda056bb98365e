/*
 * Checks the designer's controller settings end to end. The page's Host attribute is rewritten
 * before start, a SubstituteController answers broadcasts, and the test drives widgets by their
 * accessible names. One test presses the search button and expects the found address in the host
 * field and in the saved page. The other picks a command from the controller's list as the
 * button's task and expects it saved as Task. Saving focuses the main window and sends Ctrl+S,
 * then waits before the page file is read back.
 */
#include "AccessibleUi.h"
#include "InstalledDesigner.h"
#include "SubstituteController.h"

#include <QFile>
#include <QThread>

namespace {

const QString Caption = QStringLiteral("Panelo Studio>site>second.ui");
constexpr quint16 CommandListPort = 8081;

// The designer on the fixture page, whose controller is `host`, driven by
// its controls' names; the substitute controller answers the search and
// serves its command list.
class ControllerAccess : public InstalledDesigner {
protected:
    void startOn(const QByteArray &host) {
        QFile page(root + "second.ui");
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        QByteArray text = page.readAll();
        page.close();
        text.replace("Host=\"127.0.0.1\"", "Host=\"" + host + "\"");
        install.write(QStringLiteral("projects/site/second.ui"), text);
        ASSERT_TRUE(ui.isRunning());
        start(ui.environment());
        ASSERT_TRUE(display.waitForWindow(Caption, 20000));
    }

    void save() {
        display.run(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
                     Caption, QStringLiteral("windowfocus"), QStringLiteral("--sync")});
        display.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+s")});
        // Gives the designer time to write the page before pageFile reads it.
        QThread::msleep(1000);
    }

    QByteArray pageFile() const {
        QFile page(root + "second.ui");
        // An unreadable file yields an empty array, so it shows up as a failed contains check with
        // an empty dump.
        return page.open(QIODevice::ReadOnly) ? page.readAll() : QByteArray();
    }

    AccessibleUi ui{display};
    SubstituteController controller;
};

TEST_F(ControllerAccess, TheSearchButtonFindsTheControllersAddressForThePage) {
    ASSERT_TRUE(display.isRunning());
    ASSERT_TRUE(controller.startForBroadcasts());
    startOn("192.168.20.1");
    ASSERT_TRUE(ui.waitForText(QStringLiteral("text"), QStringLiteral("主 机   IP:"),
                               QStringLiteral("192.168.20.1")));
    ASSERT_TRUE(ui.click(QStringLiteral("push button"), QStringLiteral("搜索")));
    ASSERT_TRUE(ui.waitForText(QStringLiteral("text"), QStringLiteral("主 机   IP:"),
                               QStringLiteral("127.0.0.1")));
    save();
    EXPECT_TRUE(pageFile().contains("Host=\"127.0.0.1\"")) << pageFile().constData();
}

TEST_F(ControllerAccess, ACommandOfTheControllersListBecomesTheButtonsTask) {
    ASSERT_TRUE(display.isRunning());
    ASSERT_TRUE(controller.startForBroadcasts(CommandListPort));
    // The port travels inside the Host value and matches the port the substitute was started on.
    startOn("127.0.0.1:" + QByteArray::number(CommandListPort));
    // The button, chosen in the object list; the action dialog from the
    // property panel's "动作:" row.
    ASSERT_TRUE(ui.click(QStringLiteral("page tab"), QStringLiteral("对象列表")));
    ASSERT_TRUE(ui.click(QStringLiteral("list item"), QStringLiteral("Go  (richRect)")));
    ASSERT_TRUE(ui.click(QStringLiteral("push button"), QStringLiteral("...")));
    ASSERT_TRUE(ui.click(QStringLiteral("list item"), QStringLiteral("Lamp 1 on")));
    ASSERT_TRUE(ui.waitForText(QStringLiteral("text"), QStringLiteral("按下动作："),
                               QStringLiteral("lamp1_on.tsk")));
    ASSERT_TRUE(ui.click(QStringLiteral("push button"), QStringLiteral("OK")));
    save();
    EXPECT_TRUE(pageFile().contains("Task=\"lamp1_on.tsk\"")) << pageFile().constData();
}

} // namespace
