#pragma once

#include <QObject>
#include <QStringDecoder>
#include <QTimer>

#include <chrono>

class QTcpSocket;

// A link to the controller as a panel has it: tasks go out as plain text,
// and what comes back is cut into batches at pauses. The link stays up,
// made again after a pause whenever it drops or cannot be made.
class ControllerClient : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRetryPause{2000};
    // A panel takes this long without data as the end of a batch.
    static constexpr std::chrono::milliseconds kSilence{250};

    ControllerClient(const QString &host, quint16 port, QObject *parent = nullptr);

    void start();
    QString address() const;
    bool isConnected() const;
    // False when the link is down: the task is dropped.
    bool send(const QString &task);

signals:
    void batchReceived(const QString &batch);
    // One line of the log.
    void event(const QString &text);

private:
    void connectNow();
    void readIncoming();
    void endBatch();
    void linkDown();

    const QString m_host;
    const quint16 m_port;
    QTcpSocket *m_socket;
    QTimer m_retry;
    QTimer m_silence;
    // Keeps a character split across two reads for the next one.
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QString m_batch;
    // Set until the link is made, so a controller that stays away is told once.
    bool m_failureTold = false;
};
