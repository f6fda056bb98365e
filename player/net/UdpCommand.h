#pragma once

#include <QString>

namespace net {

// What a datagram on the player's command port asks for. The first command
// found in the text decides; a page load may come with any of them but a
// designer's answer.
struct UdpCommand {
    enum class Kind {
        // A designer answered: its address is where projects come from.
        DesignerAnswer,
        // Set an object as a state report line would.
        UpdateObject,
        // Run the text as code, with the sender's address as its parameter.
        Code,
        // Open or close the download panel, and maybe download at once.
        DownloadPanel,
        // A designer looks for players: ask for designers.
        FindDesigner,
        // Nothing the player knows.
        Other,
    };

    Kind kind = Kind::Other;

    // UpdateObject: only when the first field is exactly the command.
    bool updateValid = false;
    QString name;
    QString text;
    int alpha = -1;
    int percent = -1;

    // DownloadPanel: download now as well.
    bool startDownload = false;

    // A page load: the window's caption changes; the folder only counts when
    // it is longer than 10 characters.
    bool loadPage = false;
    QString folder;
    QString pageFile;
};

UdpCommand readUdpCommand(const QString &text);

} // namespace net
