#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>

class QTcpSocket;

// The one connection to the chat relay, owned by a thread of its own:
// connects on demand (2000 ms at most), writes one frame at a time and hands
// every piece that arrives to the owner's thread. Requests come from the
// owner's thread; a frame handed over while an operation runs is dropped.
class ChatConnection : public QObject {
    Q_OBJECT
public:
    // The detail of a disconnect: an error while connecting or writing, or
    // the reading side ending.
    enum Detail { WriteEnded = -1, ReadEnded = -2 };

    explicit ChatConnection(int connectTimeoutMs = 2000, QObject *parent = nullptr);
    ~ChatConnection() override;

    void connectTo(const QString &host, quint16 port);
    // Connects first when needed; false when the frame was dropped.
    bool send(const QByteArray &frame);
    void disconnectNow();

signals:
    void connected();
    void disconnected(int detail);
    void received(const QByteArray &bytes);

private:
    // On the connection's thread.
    void openSocket();
    bool connectSocket();
    void writeFrame(const QByteArray &frame);
    void closeSocket(int detail);

    const int m_connectTimeoutMs;
    QThread m_thread;
    QObject m_worker;
    QTcpSocket *m_socket = nullptr;
    QString m_host;
    quint16 m_port = 0;
    bool m_closing = false;
    std::atomic<bool> m_busy{false};
};
