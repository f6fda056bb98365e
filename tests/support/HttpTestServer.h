#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTcpServer>

// A web server on the loopback whose answers a test writes by hand, byte
// for byte, so that it can also misbehave: cut a body short, redirect in a
// loop, never answer or never end. One request per connection.
class HttpTestServer : public QObject {
public:
    // Port 0 takes any free port.
    explicit HttpTestServer(const QHostAddress &address = QHostAddress(QHostAddress::LocalHost),
                            quint16 port = 0);

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    // Stops listening: the port then refuses connections.
    void close() { m_server.close(); }
    QString url(const QString &path = QString()) const;
    // "host:port", as an index or a redirect names this server.
    QString authority() const;

    // What a path answers; unknown paths get 404.
    void answer(const QString &path, const QByteArray &rawResponse);
    void serve(const QString &path, const QByteArray &body);
    // A chunked body that goes on until the client hangs up.
    void answerEndlessly(const QString &path);

    static QByteArray ok(const QByteArray &body);
    // Announces more than it sends, then closes.
    static QByteArray cutShort(const QByteArray &body, qint64 announced);
    static QByteArray redirect(const QString &location);
    // Never answers.
    static QByteArray silence() { return QByteArray(); }

    // The paths asked for, in order.
    QStringList requests;
    // Bytes handed to clients of endless answers, and how many such
    // clients hung up.
    qint64 endlessBytesSent = 0;
    int endlessHangUps = 0;

private:
    void respond(QTcpSocket *socket);
    void streamEndlessly(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QString, QByteArray> m_answers;
    QSet<QString> m_endless;
};
