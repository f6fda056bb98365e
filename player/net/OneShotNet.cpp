#include "OneShotNet.h"

#include "protocol/WireText.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace net {

namespace {

const QByteArray UserAgent =
    "Mozilla/5.0 (Windows; U; Windows NT 5.2) AppleWebKit/525.13 (KHTML, like Gecko) "
    "Chrome/0.2.149.27 Safari/525.13";

// Shorter time-outs from scripts are taken as "use the default".
constexpr int ShortestTimeoutMs = 100;
constexpr int GetTimeoutMs = 2000;
constexpr int PostTimeoutMs = 3000;
constexpr int MemoryTimeoutMs = 5000;

// A TCP reply is complete once the peer stays silent this long.
constexpr int ReplyGatherWaitMs = 250;
constexpr int DefaultTcpTimeoutMs = 2000;
// How often a wait looks whether its caller is to stop.
constexpr int StopCheckMs = 50;

int readTimeoutOf(int requestedMs, int defaultMs) {
    return requestedMs >= ShortestTimeoutMs ? requestedMs : defaultMs;
}

bool isStopping(const StopCheck &stopRequested) {
    return stopRequested && stopRequested();
}

// Runs one of the socket's blocking waits in short slices, so that a caller
// who is to stop is not kept: true once it succeeds; false when `limitMs`
// has passed, the socket has failed or the caller stops.
bool waitInSlices(const QTcpSocket &socket, int limitMs, const StopCheck &stopRequested,
                  const std::function<bool(int sliceMs)> &wait) {
    QDeadlineTimer deadline(limitMs);
    while (!isStopping(stopRequested) && socket.state() != QAbstractSocket::UnconnectedState) {
        if (wait(int(std::min<qint64>(StopCheckMs, deadline.remainingTime()))))
            return true;
        if (deadline.hasExpired())
            return false;
    }
    return false;
}

QNetworkRequest requestFor(const QString &url, int readTimeoutMs) {
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("User-Agent", UserAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // Aborts when no data moves for this long, like a read time-out.
    request.setTransferTimeout(readTimeoutMs);
    return request;
}

// Runs one request to its end in a loop of its own, so it works on any
// thread, whether or not that thread runs an event loop. Empty on any error,
// HTTP error statuses included.
QByteArray perform(const std::function<QNetworkReply *(QNetworkAccessManager &)> &send,
                   const StopCheck &stopRequested) {
    QNetworkAccessManager manager;
    QNetworkReply *reply = send(manager);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    limit.start(RequestLimitMs);
    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, reply, [&] {
        if (isStopping(stopRequested))
            reply->abort();
    });
    stopCheck.start(StopCheckMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const QByteArray body =
        reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    delete reply;
    return body;
}

QByteArray get(const QString &url, int readTimeoutMs, const StopCheck &stopRequested) {
    QNetworkRequest request = requestFor(url, readTimeoutMs);
    request.setRawHeader("Accept-Charset", "UTF-8");
    request.setRawHeader("Content-Encoding", "utf-8");
    return perform([&](QNetworkAccessManager &manager) { return manager.get(request); },
                   stopRequested);
}

// A literal address, else the first IPv4 address of the name (or any one).
QHostAddress addressOf(const QString &host) {
    const QHostAddress literal(host);
    if (!literal.isNull())
        return literal;
    const QList<QHostAddress> addresses = QHostInfo::fromName(host).addresses();
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address;
    }
    return addresses.value(0);
}

} // namespace

QString idHttpGet(const QString &url, int timeoutMs, const StopCheck &stopRequested) {
    return QString::fromUtf8(get(url, readTimeoutOf(timeoutMs, GetTimeoutMs), stopRequested));
}

QString idHttpPost(const QString &url, const QString &postDataFile, int timeoutMs,
                   const StopCheck &stopRequested) {
    QFile file(postDataFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QNetworkRequest request = requestFor(url, readTimeoutOf(timeoutMs, PostTimeoutMs));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    return QString::fromUtf8(
        perform([&](QNetworkAccessManager &manager) { return manager.post(request, &file); },
                stopRequested));
}

QByteArray idHttpGetToMemoryStream(const QString &url, int timeoutMs,
                                   const StopCheck &stopRequested) {
    return get(url, readTimeoutOf(timeoutMs, MemoryTimeoutMs), stopRequested);
}

void idSendUDP(const QString &host, quint16 port, const QString &data, int /*timeoutMs*/) {
    const QHostAddress address = addressOf(host);
    if (address.isNull())
        return;
    QUdpSocket socket;
    socket.writeDatagram(data.toUtf8(), address, port);
}

QString idSendTCP(const QString &host, const QString &port, const QString &data, int timeoutMs,
                  const StopCheck &stopRequested) {
    const int waitMs = timeoutMs > 0 ? timeoutMs : DefaultTcpTimeoutMs;
    // Leaving scope disconnects and drops any unread input.
    QTcpSocket socket;
    socket.connectToHost(host, protocol::portOf(port));
    if (!waitInSlices(socket, waitMs, stopRequested,
                      [&socket](int slice) { return socket.waitForConnected(slice); }))
        return QString();
    socket.write(protocol::toAscii(data));
    if (socket.bytesToWrite() > 0 &&
        !waitInSlices(socket, waitMs, stopRequested,
                      [&socket](int slice) { return socket.waitForBytesWritten(slice); }))
        return QString();
    // Keeps a character whose bytes arrive in two pieces whole.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString reply;
    QDeadlineTimer limit(ReplyLimitMs);
    // Writing may already have taken in part of the answer; the reply is
    // complete at the first quiet wait.
    while (!limit.hasExpired() && !isStopping(stopRequested) &&
           (socket.bytesAvailable() > 0 || socket.waitForReadyRead(ReplyGatherWaitMs)))
        reply += decoder.decode(socket.readAll());
    return reply;
}

} // namespace net
