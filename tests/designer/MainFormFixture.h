#pragma once

#include "app/TMainForm.h"
#include "tools/Tool.h"
#include "workspace/DesignView.h"

#include "ProjectPictures.h"
#include "TempFolder.h"

#include <QDir>
#include <QNetworkDatagram>
#include <QSettings>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>

inline QByteArray pageXml(const QByteArray &objects = QByteArray()) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n  <setting Width=\"640\" "
           "Height=\"480\" count=\"1\"/>\n" +
           objects + "</data>\n";
}

// A designer installed in a folder of its own, with a project "p" of three
// pages, a player port that this test listens on, and dialogs answered here.
class MainForm : public ::testing::Test {
protected:
    MainForm() {
        player.bind(QHostAddress::LocalHost, 0);
        ports.designer = 0;
        ports.localPlayer = player.localPort();
        ports.transfer.address = QStringLiteral("127.0.0.1");
        ports.transfer.preferred = 0;
        ports.transfer.fallback = 0;
        // The controller search stays on the loopback and takes any free port.
        ports.controllerSearch.broadcast = QHostAddress::LocalHost;
        ports.controllerSearch.answers = 0;
        for (const char *name : {"index.ui", "a.ui", "b.ui"})
            install.write(QStringLiteral("projects/p/") + QLatin1String(name), pageXml());
        root = install.path(QStringLiteral("projects/p")) + QDir::separator();
    }

    void config(const QByteArray &text) {
        install.write(QStringLiteral("data/StudioConfig.dat"), text);
    }

    studio::TMainForm &start() {
        form = std::make_unique<studio::TMainForm>(install.path(), ports);
        form->dialogs().showMessage = [this](const QString &text) { messages.append(text); };
        form->dialogs().inform = [this](const QString &text) { messages.append(text); };
        form->dialogs().askOpenFile = [this](const QString &filter) {
            filters.append(filter);
            return openFile;
        };
        form->dialogs().askYesNo = [this](const QString &question) {
            messages.append(question);
            return yes;
        };
        form->dialogs().askPageName = [this](const QString &proposal) {
            proposals.append(proposal);
            return answer.isNull() ? proposal : answer;
        };
        return *form;
    }

    // The window in front, on the entry page with these objects, whose
    // pictures may be "p.png" (20 x 10).
    studio::TMainForm &startOnPage(const QByteArray &objects) {
        install.write(QStringLiteral("projects/p/index.ui"), pageXml(objects));
        writePicture(root + "res/p.png", QSize(20, 10));
        config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
        studio::TMainForm &window = start();
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return window;
    }

    studio::DesignView *designView() const {
        return form->findChild<studio::DesignView *>(QStringLiteral("MainFramedScrollBox"));
    }

    QSettings storedConfig() const {
        return QSettings(install.path(QStringLiteral("data/StudioConfig.dat")),
                         QSettings::IniFormat);
    }

    QStringList datagrams() {
        QStringList out;
        while (player.hasPendingDatagrams())
            out.append(QString::fromUtf8(player.receiveDatagram().data()));
        return out;
    }

    TempFolder install;
    QString root;
    QUdpSocket player;
    // Set before start().
    studio::StudioPorts ports;
    std::unique_ptr<studio::TMainForm> form;
    QStringList messages;
    QStringList proposals;
    QString answer;
    bool yes = true;
    // What the open-file dialog answers, and the filters it was shown with.
    QString openFile;
    QStringList filters;
};
