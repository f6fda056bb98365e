#include "app/Tmainform.h"
#include "net/ChatMessages.h"
#include "net/DownloadMessages.h"
#include "project/DownloadIndex.h"
#include "runtime/PageSurface.h"
#include "runtime/StatusLine.h"

#include "Fixture.h"
#include "HttpTestServer.h"
#include "TempFolder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QByteArray EntryPage = fixture(QStringLiteral("mainform/index.ui"));

QString text(const char *utf8) {
    return QString::fromUtf8(utf8);
}

// A player installed in a scratch folder, with a chat relay on this machine
// that no setting names yet. What the relay service says is recorded from
// the very start.
struct Panel {
    TempFolder install;
    QTcpServer relay;
    QTcpSocket *relayClient = nullptr;
    std::unique_ptr<Tmainform> form;
    std::unique_ptr<QSignalSpy> chatTexts;

    explicit Panel(bool withProject = true) {
        if (withProject)
            install.write(QStringLiteral("sdata/index.ui"), EntryPage);
        relay.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&relay, &QTcpServer::newConnection,
                         [this] { relayClient = relay.nextPendingConnection(); });
        PlayerOptions options;
        options.executableDir = install.path();
        options.designerAddress = QHostAddress::LocalHost;
        options.commandPort = 0;
        options.chatRelayPort = relay.serverPort();
        // The page clock is driven by hand.
        options.userTimerInterval = 24 * 3600 * 1000;
        form = std::make_unique<Tmainform>(options);
        chatTexts = std::make_unique<QSignalSpy>(&form->chat(), &ChatService::statusText);
        form->start();
    }

    SettingsPanel &settings() const { return *form->LayoutConfig(); }

    void openSettings() const {
        if (!settings().isVisible())
            QTest::keyRelease(form.get(), Qt::Key_F1);
    }

    // The installer types a token that names the relay on this machine and saves it.
    void saveRelayToken() const {
        openSettings();
        settings().setCurrentPage(SettingsPanel::RemotePage);
        const QByteArray account = QByteArrayLiteral("panel|pw|127.0.0.1:8480|gw").toBase64();
        QTest::keyClicks(settings().tokenEdit(), QStringLiteral("abc") +
                                                     QString::fromLatin1(account) +
                                                     QStringLiteral("xyz"));
        QTest::mouseClick(settings().saveTokenButton(), Qt::LeftButton);
    }

    bool waitForChatText(const QString &expected) const {
        return QTest::qWaitFor([&] { return chatTextsSeen().contains(expected); }, 5000);
    }

    QStringList chatTextsSeen() const {
        QStringList seen;
        for (const QList<QVariant> &arguments : *chatTexts)
            seen.append(arguments.at(0).toString());
        return seen;
    }

    // A project of the designer on this machine, as the installer downloads
    // it: types the designer's address and presses the download button.
    void download(HttpTestServer &designer) const {
        openSettings();
        settings().setCurrentPage(SettingsPanel::DownloadPage);
        settings().addressEdit()->clear();
        QTest::keyClicks(settings().addressEdit(), designer.authority());
        QTest::mouseClick(settings().startDownloadButton(), Qt::LeftButton);
        (void)QTest::qWaitFor([this] { return settings().isStartDownloadEnabled(); }, 5000);
    }

    // The colour the status line shows on the screen, at its left end,
    // beside the centred text.
    QColor bannerColour() const {
        const QImage screen = form->surface()->viewport()->grab().toImage();
        return screen.pixelColor(2, int(StatusLine::Height) / 2);
    }
};

bool containsBrokenRelay(const QStringList &texts) {
    for (const QString &shown : texts) {
        if (shown.endsWith(text(messages::ChatBroken)))
            return true;
    }
    return false;
}

// Nothing is said of a relay until one is set up; the relay the installer
// then sets up connects, and nothing before says it broke.
TEST(Banners, APlayerWithoutARelayNeverSaysTheRelayBroke) {
    const struct {
        const char *occasion;
        bool withProject;
    } cases[] = {{"a first start opens the settings", false}, {"F1 opens the settings", true}};
    for (const auto &c : cases) {
        Panel panel(c.withProject);
        panel.openSettings();
        ASSERT_TRUE(panel.settings().isVisible()) << c.occasion;
        panel.saveRelayToken();
        ASSERT_TRUE(panel.waitForChatText(text(messages::ChatConnected))) << c.occasion;
        const QStringList seen = panel.chatTextsSeen();
        EXPECT_FALSE(containsBrokenRelay(seen.mid(0, seen.indexOf(text(messages::ChatConnected)))))
            << c.occasion << ": " << seen.join(u'|').toStdString();
    }
}

bool isErrorColour(const QColor &shown) {
    return shown.red() > 2 * shown.green() && shown.red() > 2 * shown.blue();
}

// Successes and errors look different in the status line: errors in the
// configured colour (crimson unless changed), successes not.
TEST(Banners, SuccessesAreNotShownInTheErrorColour) {
    HttpTestServer designer;
    designer.serve(QStringLiteral("/"), project::downloadIndexText({"index.ui", "res/a.txt"}));
    designer.serve(QStringLiteral("/index.ui"), EntryPage);
    designer.serve(QStringLiteral("/res/a.txt"), "a");
    HttpTestServer halfDesigner;
    halfDesigner.serve(QStringLiteral("/"),
                       project::downloadIndexText({"index.ui", "res/missing.txt"}));
    halfDesigner.serve(QStringLiteral("/index.ui"), EntryPage);
    const QString relayConnected = text(messages::ChatConnected);
    const QString relayBroken = QStringLiteral("[Error][-2") + text(messages::ChatBroken);
    const struct {
        const char *occasion;
        std::function<void(Panel &)> happen;
        QString shown;
        bool success;
    } cases[] = {
        {"a download that took every file", [&](Panel &panel) { panel.download(designer); },
         QStringLiteral("[100%] 2") + text(messages::DownloadFilesUpgraded), true},
        {"a download that missed a file", [&](Panel &panel) { panel.download(halfDesigner); },
         QStringLiteral("Download incomplete: /res/missing.txt did not arrive. ") +
             text(messages::DownloadProjectUnchanged),
         false},
        {"the relay connected",
         [&](Panel &panel) {
             panel.saveRelayToken();
             (void)panel.waitForChatText(relayConnected);
         },
         relayConnected, true},
        {"the relay hung up",
         [&](Panel &panel) {
             panel.saveRelayToken();
             (void)panel.waitForChatText(relayConnected);
             panel.relayClient->disconnectFromHost();
             (void)panel.waitForChatText(relayBroken);
         },
         relayBroken, false},
    };
    for (const auto &c : cases) {
        Panel panel;
        c.happen(panel);
        StatusLine &line = *panel.form->statusLine();
        ASSERT_TRUE(line.isVisible()) << c.occasion;
        ASSERT_EQ(line.text(), c.shown) << c.occasion;
        const QColor shown = panel.bannerColour();
        EXPECT_EQ(isErrorColour(shown), !c.success)
            << c.occasion << ": " << shown.name().toStdString();
    }
}

} // namespace
