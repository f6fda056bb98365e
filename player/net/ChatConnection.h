#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <deque>

class QTcpSocket;

// The one connection to the chat relay, owned by a thread of its own:
// connects on demand (2000 ms at most), writes the frames handed over in
// order and hands every piece that arrives to the owner's thread. Requests
// come from the owner's thread. Both directions have a bound: frames beyond
// MaxQueuedFrames are dropped, and a relay that sends more than the owner's
// thread has taken is dropped.
class ChatConnection : public QObject {
    Q_OBJECT
public:
    // The detail of a disconnect: an error while connecting or writing, the
    // reading side ending, or more arriving than the owner takes.
    enum Detail { WriteEnded = -1, ReadEnded = -2, TooMuchUntaken = -3 };

    static constexpr qint64 DefaultMaxUntakenBytes = qint64(4) << 20;
    // Answers to every frame of one read fit with room to spare.
    static constexpr qsizetype MaxQueuedFrames = 64;

    explicit ChatConnection(int connectTimeoutMs = 2000,
                            qint64 maxUntakenBytes = DefaultMaxUntakenBytes,
                            QObject *parent = nullptr);
    ~ChatConnection() override;

    void connectTo(const QString &host, quint16 port);
    // Connects first when needed; false when the frame was dropped.
    bool send(const QByteArray &frame);
    // Ends the connection there is; reports only when there was one.
    void disconnectNow();

signals:
    void connected();
    void disconnected(int detail);
    void received(const QByteArray &bytes);

private:
    // On the connection's thread.
    void openSocket();
    bool connectSocket();
    void writeQueuedFrames();
    bool writeFrame(const QByteArray &frame);
    void closeSocket(int detail);
    void handOver(const QByteArray &bytes);

    const int m_connectTimeoutMs;
    const qint64 m_maxUntakenBytes;
    // Read on the connection's thread, not yet taken on the owner's.
    std::atomic<qint64> m_untakenBytes{0};
    QThread m_thread;
    QObject m_worker;
    QTcpSocket *m_socket = nullptr;
    QString m_host;
    quint16 m_port = 0;
    bool m_closing = false;
    QMutex m_queueLock;
    // The frame being written stays first until it is written.
    std::deque<QByteArray> m_queue;
};
