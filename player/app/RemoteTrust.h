#pragma once

#include "runtime/NetworkCodeSource.h"

#include <QHostAddress>
#include <QString>

#include <utility>

// Who may do what to this panel over the network, by the settings in force:
// run code, send it a project, make it preview a page. Asked for every
// command that arrives, whichever road it took.
class RemoteTrust {
public:
    struct Settings {
        NetworkCodeSource networkCode = NetworkCodeSource::AnyDevice;
        ProjectTransferSource projectTransfer = ProjectTransferSource::AnyDesigner;
        // The controller's address; a host name never matches a sender.
        QString controllerHost;
        // As typed: an address, optionally with "http://" and a port.
        QString designerAddress;
    };

    explicit RemoteTrust(Settings settings) : m_settings(std::move(settings)) {}

    bool mayRunCode(const QHostAddress &sender) const;
    // A designer's answer or download command from this sender.
    bool mayTransferFrom(const QHostAddress &sender) const;
    // A download from the server the download panel names.
    bool mayDownloadFrom(const QString &serverUrl) const;
    // The designer's preview: only a designer on this computer, which sends
    // from one of its interfaces' own addresses.
    static bool isThisComputer(const QHostAddress &sender);

private:
    bool isDesigner(const QString &host) const;

    const Settings m_settings;
};
