#include "TransferUrls.h"

namespace net {

namespace {

// "//" starts another host; "\" is read as "/" by some servers; "?" and
// "#" would end the path.
bool isPlainPath(const QString &entryUrl) {
    return entryUrl.startsWith(u'/') && !entryUrl.startsWith(QLatin1String("//")) &&
           !entryUrl.contains(u'\\') && !entryUrl.contains(u'?') && !entryUrl.contains(u'#');
}

} // namespace

// Only the path of a copy of the server URL is set, so that scheme, host
// and port stay the server's whatever the entry holds.
QUrl fileUrlOnServer(const QUrl &server, const QString &entryUrl) {
    if (!server.isValid() || server.host().isEmpty() || !isPlainPath(entryUrl))
        return QUrl();
    QString base = server.path(QUrl::FullyEncoded);
    while (base.endsWith(u'/'))
        base.chop(1);
    QUrl url = server.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    // Tolerant: the designer sends names percent-encoded, except for some
    // it sends as they are.
    url.setPath(base + entryUrl, QUrl::TolerantMode);
    return url.isValid() ? url : QUrl();
}

} // namespace net
