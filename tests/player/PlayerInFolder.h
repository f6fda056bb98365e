#pragma once

#include "app/Tmainform.h"
#include "script/LuaLibrary.h"

#include "TempFolder.h"

#include <QFile>
#include <QTest>
#include <QUdpSocket>

#include <memory>

// A player installed in a scratch folder with the Lua library beside it,
// its page clock driven by hand, its requests for designers and its command
// port on this machine only.
struct PlayerInFolder {
    std::unique_ptr<Tmainform> form;

    explicit PlayerInFolder(const TempFolder &install, const QString &pageArgument = QString()) {
        const QString library = LuaLibrary::defaultFileName(install.path());
        if (!QFile::exists(library))
            QFile::copy(QStringLiteral(LUA_LIBRARY_FILE), library);
        PlayerOptions options;
        options.executableDir = install.path();
        options.pageArgument = pageArgument;
        options.designerAddress = QHostAddress::LocalHost;
        options.commandPort = 0;
        options.userTimerInterval = 24 * 3600 * 1000;
        form = std::make_unique<Tmainform>(options);
        form->start();
    }

    QString value(const char *object) const {
        return form->runtime().operations().GetNamedObjValue(QString::fromUtf8(object));
    }
    bool waitForValue(const char *object, const QString &expected) const {
        return QTest::qWaitFor([&] { return value(object) == expected; }, 5000);
    }
    // A datagram to the player's command port, from this machine or from
    // another address of the loopback, which stands for another device.
    void sendCommand(const QByteArray &datagram,
                     const QHostAddress &from = QHostAddress::LocalHost) const {
        QUdpSocket socket;
        socket.bind(from);
        socket.writeDatagram(datagram, QHostAddress::LocalHost, form->commands().port());
    }
};
