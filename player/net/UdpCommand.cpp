/*
 * Turns one text datagram into a UdpCommand by looking for marker texts anywhere in it. The
 * designer answer is checked first and returns at once. Otherwise the first of the update, code,
 * download-panel and find-players markers found sets the kind. A page-load marker is checked on
 * its own afterwards, so it can come along with any of those. Update and page-load payloads are
 * cut at "|" into a fixed number of fields.
 */
#include "UdpCommand.h"

#include "protocol/WireTexts.h"

#include <QStringList>

namespace net {

namespace {

const QLatin1String DesignerAnswer(protocol::FindDesignerRequest);
const QLatin1String UpdateObjects(protocol::UpdateObjects);
const QLatin1String Code(protocol::CodeMark);
const QLatin1String DownloadPanel("@ShowDownloadForm");
const QLatin1String StartDownload(protocol::StartDownload);
const QLatin1String FindPlayers(protocol::FindPlayers);
const QLatin1String LoadPage("@LoadUI");

// At most `count` fields cut at "|"; missing ones are empty, the last keeps
// the rest.
QStringList fields(const QString &text, int count) {
    // Example with count 3: "a|b|c|d" splits into four parts, and the loop folds "d" back into the
    // last field, giving "a", "b" and "c|d". Example with count 5: "x|y" is padded with empty
    // fields up to five.
    QStringList parts = text.split(u'|');
    while (parts.size() > count)
        parts[count - 1] += u'|' + parts.takeAt(count);
    while (parts.size() < count)
        parts.append(QString());
    return parts;
}

int numberOr(const QString &text, int fallback) {
    bool ok = false;
    // Trimming lets " 40 " read as 40, while "4x" or an empty field gives the fallback.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

UdpCommand readUdpCommand(const QString &text) {
    UdpCommand command;
    // Returning here leaves every other field at its default, even when further markers are
    // present.
    if (text.contains(DesignerAnswer)) {
        command.kind = UdpCommand::Kind::DesignerAnswer;
        return command;
    }
    if (text.contains(UpdateObjects)) {
        command.kind = UdpCommand::Kind::UpdateObject;
        const QStringList f = fields(text, 5);
        // contains() alone would also match a marker preceded by other text, so validity needs the
        // text before the first "|" to be exactly the marker.
        command.updateValid = f[0] == UpdateObjects;
        command.name = f[1];
        command.text = f[2];
        // A missing or non-numeric field gives -1. For example, "…|50|" sets alpha to 50 and
        // percent to -1.
        command.alpha = numberOr(f[3], -1);
        command.percent = numberOr(f[4], -1);
    } else if (text.contains(Code)) {
        command.kind = UdpCommand::Kind::Code;
    } else if (text.contains(DownloadPanel)) {
        command.kind = UdpCommand::Kind::DownloadPanel;
        command.startDownload = text.contains(StartDownload);
    } else if (text.contains(FindPlayers)) {
        command.kind = UdpCommand::Kind::FindDesigner;
    }
    // This is not part of the else chain, so it applies after whichever branch ran above.
    if (text.contains(LoadPage)) {
        command.loadPage = true;
        const QStringList f = fields(text, 3);
        command.folder = f[1];
        command.pageFile = f[2];
    }
    return command;
}

} // namespace net
