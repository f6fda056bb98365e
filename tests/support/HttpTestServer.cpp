/*
 * A loopback HTTP server for tests. Each accepted socket gathers request bytes in a dynamic
 * property until the blank line that ends the headers. It then answers once, with the raw bytes
 * registered for the request path, a 404, nothing, or an endless chunked stream. Paths go into
 * requests in arrival order, and endless streams count the bytes queued and the clients that hung
 * up.
 */
#include "HttpTestServer.h"

#include <QTcpSocket>

namespace {
// An endless answer keeps this much waiting in its socket and no more, so
// that what it counts as sent is close to what the client took.
constexpr qint64 EndlessBacklogBytes = 64 * 1024;
// One chunk of chunked transfer encoding: the size line "4000" is hex for the 0x4000 bytes that
// follow.
const QByteArray EndlessChunk = "4000\r\n" + QByteArray(0x4000, 'e') + "\r\n";
} // namespace

HttpTestServer::HttpTestServer(const QHostAddress &address, quint16 port) {
    m_server.listen(address, port);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { respond(socket); });
            // Each socket deletes itself once its client disconnects.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString HttpTestServer::url(const QString &path) const {
    return QStringLiteral("http://") + authority() + path;
}

QString HttpTestServer::authority() const {
    return m_server.serverAddress().toString() + QStringLiteral(":%1").arg(port());
}

void HttpTestServer::answer(const QString &path, const QByteArray &rawResponse) {
    m_answers.insert(path, rawResponse);
}

void HttpTestServer::serve(const QString &path, const QByteArray &body) {
    answer(path, ok(body));
}

void HttpTestServer::answerEndlessly(const QString &path) {
    m_endless.insert(path);
}

QByteArray HttpTestServer::ok(const QByteArray &body) {
    // A well-formed answer is a cut-short one whose announced length equals the body's size.
    return cutShort(body, body.size());
}

QByteArray HttpTestServer::cutShort(const QByteArray &body, qint64 announced) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
           QByteArray::number(announced) + "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray HttpTestServer::redirect(const QString &location) {
    return "HTTP/1.1 302 Found\r\nLocation: " + location.toUtf8() +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

void HttpTestServer::respond(QTcpSocket *socket) {
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    // Waits for the whole header block; the answered flag stops further bytes on the socket from
    // drawing a second answer.
    if (!request.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    // The path is the second space-separated word of the request line, so "GET /a HTTP/1.1" gives
    // "/a"; a line without one gives an empty path.
    const QString path = requestLine.size() > 1 ? QString::fromUtf8(requestLine[1]) : QString();
    requests.append(path);
    if (m_endless.contains(path)) {
        streamEndlessly(socket);
        return;
    }
    const QByteArray response =
        m_answers.value(path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: "
                              "close\r\n\r\n");
    // An empty registered answer, as silence() gives, leaves the socket open with no reply.
    if (response.isEmpty())
        return;
    socket->write(response);
    socket->disconnectFromHost();
}

void HttpTestServer::streamEndlessly(QTcpSocket *socket) {
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                  "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
    const auto feed = [this, socket] {
        // Tops the socket up only while its unwritten backlog is below the cap, and again on each
        // bytesWritten, so the stream keeps pace with what the client reads.
        while (socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() < EndlessBacklogBytes) {
            socket->write(EndlessChunk);
            endlessBytesSent += EndlessChunk.size();
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, this, feed);
    connect(socket, &QTcpSocket::disconnected, this, [this] { ++endlessHangUps; });
    feed();
}
