#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTcpServer>

// A web server on 127.0.0.1 whose answers a test writes by hand, byte for
// byte, so that it can also misbehave: cut a body short, redirect in a
// loop or never answer. One request per connection.
class HttpTestServer : public QObject {
public:
    HttpTestServer();

    quint16 port() const { return m_server.serverPort(); }
    // Stops listening: the port then refuses connections.
    void close() { m_server.close(); }
    QString url(const QString &path = QString()) const;

    // What a path answers; unknown paths get 404.
    void answer(const QString &path, const QByteArray &rawResponse);
    void serve(const QString &path, const QByteArray &body);

    static QByteArray ok(const QByteArray &body);
    // Announces more than it sends, then closes.
    static QByteArray cutShort(const QByteArray &body, qint64 announced);
    static QByteArray redirect(const QString &location);
    // Never answers.
    static QByteArray silence() { return QByteArray(); }

    // The paths asked for, in order.
    QStringList requests;

private:
    void respond(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QString, QByteArray> m_answers;
};
