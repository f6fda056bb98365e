/*
 * Tests the designer's network dialogs by keyboard alone. The Windows style is forced so that Alt
 * and the arrow keys open menus, and command() walks to a menu item and waits for its dialog. What
 * the dialogs copy is read back by a separate clipboard-reading program on the same display. The
 * tests cover the device tool that finds a substitute controller and sends it a fixed address, and
 * the network check with and without that controller. They also cover the update tab's comparison
 * against a local update server.
 */
#include "InstalledDesigner.h"
#include "SubstituteController.h"

#include "TempFolder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString Caption = QStringLiteral("Panelo Studio>site>second.ui");

// The designer with its menus reached by the keyboard (Alt, then the
// arrows: the style that allows it), and what its windows copy read back.
class NetworkTools : public InstalledDesigner {
protected:
    void startDesigner(const QProcessEnvironment &added = {}) {
        QProcessEnvironment environment = added;
        // Inserted after the caller's variables, so it replaces any style they set.
        environment.insert(QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("Windows"));
        start(environment);
        ASSERT_TRUE(display.waitForWindow(Caption, 20000));
        // Passing a tool sends these arguments as a full xdotool command rather than after key.
        keys({"search", "--sync", "--name", Caption, "windowfocus", "--sync"}, "xdotool");
    }

    // With a null tool the arguments are keys sent through xdotool key. With any non-null tool
    // they form a whole xdotool command line, and the tool's text itself is never used.
    void keys(const QStringList &arguments, const char *tool = nullptr) {
        display.run(QStringLiteral("xdotool"),
                    tool ? arguments : QStringList{QStringLiteral("key")} + arguments);
        QThread::msleep(300);
    }

    // The menu `menuKey` away from the first one, its item `itemKeys` away
    // from where the menu opens.
    void command(const char *menuKey, const QStringList &itemKeys, const QString &dialog) {
        // Example: command("Right", {"Up"}, …) presses Alt, then Right to reach the second menu,
        // Down to open it, Up to wrap to its last item, and Return.
        keys({"alt"});
        keys({QString::fromLatin1(menuKey)});
        keys({"Down"});
        if (!itemKeys.isEmpty())
            keys(itemKeys);
        keys({"Return"});
        ASSERT_TRUE(display.waitForWindow(dialog, 10000));
    }

    // The clipboard belongs to the X display the designer runs on, so it is read by a separate
    // process on that display. The result is its standard output, which is empty if it fails or
    // runs past 10 s.
    QString clipboard() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display.name());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QProcess reader;
        reader.setProcessEnvironment(environment);
        reader.start(QStringLiteral(READ_CLIPBOARD_BINARY), {});
        reader.waitForFinished(10000);
        return QString::fromUtf8(reader.readAllStandardOutput());
    }

    SubstituteController controller;
};

TEST_F(NetworkTools, TheDeviceToolFindsTheControllerAndSetsAFixedAddress) {
    ASSERT_TRUE(display.isRunning());
    ASSERT_TRUE(controller.startForBroadcasts());
    startDesigner();
    // "工具" › "配置中控网络", the last command of the menu.
    command("Right", {"Up"}, QStringLiteral("设备网络配置工具"));
    // "1. 搜索设备" has the focus; while it rests the focus is on the list.
    keys({"Return"});
    // The log line shows the search reached the substitute; the extra 1.5 s lets the list fill
    // before Tab moves on.
    ASSERT_TRUE(controller.waitForLog("controller-sim|9600", 5000));
    QThread::msleep(1500);
    // These keys end in the address field, where Ctrl+A selects the old text so the typed address
    // replaces it.
    keys({"Tab", "Right", "Tab", "ctrl+a"});
    keys({"type", "10.0.0.9"}, "xdotool");
    // Mask, gateway, DNS 1, DNS 2, then "3.  立即设置".
    keys({"Tab", "Tab", "Tab", "Tab", "Tab", "space"});
    // The log later ends with this same reply, so the setting request has been answered once it
    // appears.
    ASSERT_TRUE(controller.waitForLog("_Info#DON", 5000));
    QThread::msleep(500);
    // While "3.  立即设置" rests the focus is on "复制日志".
    keys({"space"});
    const QString log = clipboard();
    EXPECT_TRUE(log.contains(QStringLiteral("02 56 58 00 00 01|127.0.0.1|1|192.168.20.1|"
                                            "255.255.255.0|192.168.20.254|8.8.8.8|"
                                            "controller-sim|9600  => 共找到1台设备")))
        << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral(":9600 from 127.0.0.1: _0Ip?a=1&m=02 56 58 00 00 "
                                            "01&i=10.0.0.9&n=255.255.255.0&g=192.168.20.254&"
                                            "d=8.8.8.8")))
        << qPrintable(log);
    EXPECT_TRUE(log.endsWith(QStringLiteral("_Info#DON  => 设备已完成参数设置!")))
        << qPrintable(log);
}

// "帮助" › "网络检测", the first command of the last menu; "检查网络情况"
// has the focus, and the rows are copied from the list before it.
class NetworkCheck : public NetworkTools {
protected:
    // Waits 4 s for the check to finish; shift+Tab moves back to the list so Ctrl+C copies its
    // rows.
    QString checkNetwork() {
        command("Left", {}, QStringLiteral("网络检测"));
        keys({"Return"});
        QThread::msleep(4000);
        keys({"shift+Tab", "ctrl+c"});
        return clipboard();
    }
};

TEST_F(NetworkCheck, WithTheControllerSaysTheNetworkIsFine) {
    ASSERT_TRUE(display.isRunning());
    ASSERT_TRUE(controller.startForBroadcasts());
    startDesigner();
    const QString rows = checkNetwork();
    EXPECT_TRUE(rows.startsWith(QStringLiteral("检测电脑网络连接情况,共有(1)个网卡\n\n"
                                               "*********网卡(0)IP:127.0.0.1 *********\n")))
        << qPrintable(rows);
    EXPECT_TRUE(rows.contains(QStringLiteral("\n本程序局域网内通讯正常!\n"))) << qPrintable(rows);
    // The page's controller, 127.0.0.1, takes the panels' connections.
    EXPECT_TRUE(rows.contains(QStringLiteral("\n中控 127.0.0.1:8800 已连接！\n")))
        << qPrintable(rows);
    EXPECT_TRUE(rows.contains(QStringLiteral("网络正常: 防火墙网络通畅!\n\n"
                                             "*******网络正常,其它提示********\n"
                                             "       1.请确保平板和本电脑在同一局域网内\n"
                                             "       2.请确保平板已经打开Panelo\n")))
        << qPrintable(rows);
}

TEST_F(NetworkCheck, WithoutTheControllerGivesTheFourAdviceRows) {
    ASSERT_TRUE(display.isRunning());
    startDesigner();
    const QString rows = checkNetwork();
    EXPECT_TRUE(
        rows.contains(QStringLiteral("网络错误： 本程序无法访问中控设备,\n"
                                     "       1.请确保本程序没有被windows自带网络防火墙屏蔽.\n"
                                     "       2.请尝试关闭windows防火墙或其它第三方防火墙\n"
                                     "       3.检查网络连接和设置后，请尝试重启本程序或电脑\n"
                                     "       4.请确保中控/平板/本电脑在同一局域网内\n")))
        << qPrintable(rows);
    EXPECT_TRUE(rows.contains(QStringLiteral("\n中控 127.0.0.1:8800 无法连接! (")))
        << qPrintable(rows);
}

TEST_F(NetworkTools, TheUpdateTabShowsTheVersionsOfTheUpdateServer) {
    ASSERT_TRUE(display.isRunning());
    TempFolder answers;
    const QString answer = answers.write(
        QStringLiteral("versions.json"),
        R"({"kernel_VID":"6.6","MainLib_VID":"2.1","SubLib_VID":"3.2","desc":"glow"})");
    QProcess server;
    // Port 0 lets the server choose a free port; the actual address is taken from its first output
    // by the expression below.
    server.start(QStringLiteral(UPDATE_SERVER_BINARY),
                 {QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                  QStringLiteral("0"), QStringLiteral("--answer"), answer});
    ASSERT_TRUE(server.waitForReadyRead(5000));
    const QRegularExpressionMatch url =
        QRegularExpression(QStringLiteral("http://127\\.0\\.0\\.1:\\d+"))
            .match(QString::fromUtf8(server.readAllStandardOutput()));
    ASSERT_TRUE(url.hasMatch());
    // The stored Style 2.0 and Templ 3.2 show up as current versions beside the server's 2.1 and
    // 3.2; the kernel's 6.5 does not come from this file.
    install.write(QStringLiteral("data/StudioConfig.dat"),
                  "[url]\r\nLastPath=" + root.toUtf8() +
                      "\r\nLastFile=second.ui\r\n[version]\r\nStyle=2.0\r\nTempl=3.2\r\n");
    // Starts empty, so start() adds only the update URL on top of the system environment.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("VARNEX_STUDIO_UPDATE_URL"), url.captured());
    startDesigner(environment);
    // "帮助" › "在线升级", the second command of the last menu.
    command("Left", {"Down"}, QStringLiteral("在线更新"));
    QThread::msleep(1500);
    keys({"ctrl+c"});
    const QString versions = clipboard();
    server.terminate();
    server.waitForFinished(5000);
    // Each row is tab-separated as name, current and latest, and the answer's desc forms the last
    // line.
    EXPECT_EQ(versions,
              QStringLiteral("\t当前版本：\t最新版本：\n内核\t6.5\t6.6\n特效库\t2.0\t2.1\n"
                             "模板库\t3.2\t3.2\nglow"));
}

} // namespace
