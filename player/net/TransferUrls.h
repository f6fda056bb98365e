#pragma once

#include <QString>
#include <QUrl>

// Where a player may fetch a project's files: on the transfer server it was
// pointed to, and nowhere else.
namespace net {

// The URL of an index entry's url on the server: the url taken strictly as
// a path below the server URL's own path. Invalid when the url is anything
// but such a path (another host in any form, a scheme, a query, a path not
// starting with "/"), so that an index cannot send the player to another
// computer.
QUrl fileUrlOnServer(const QUrl &server, const QString &entryUrl);

} // namespace net
