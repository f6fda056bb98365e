#include "HttpTestServer.h"

#include <QTcpSocket>

HttpTestServer::HttpTestServer() {
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { respond(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString HttpTestServer::url(const QString &path) const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port()) + path;
}

void HttpTestServer::answer(const QString &path, const QByteArray &rawResponse) {
    m_answers.insert(path, rawResponse);
}

void HttpTestServer::serve(const QString &path, const QByteArray &body) {
    answer(path, ok(body));
}

QByteArray HttpTestServer::ok(const QByteArray &body) {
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
    if (!request.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() > 1 ? QString::fromUtf8(requestLine[1]) : QString();
    requests.append(path);
    const QByteArray response =
        m_answers.value(path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: "
                              "close\r\n\r\n");
    if (response.isEmpty())
        return;
    socket->write(response);
    socket->disconnectFromHost();
}
