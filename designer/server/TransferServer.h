#pragma once

#include <QObject>
#include <QStringList>

#include <memory>
#include <thread>

namespace studio {

class ProjectServer;

// Where the transfer server listens: every address, on the preferred port
// or on the one it falls back to when that is taken.
struct TransferPorts {
    quint16 preferred = 80;
    quint16 fallback = 8080;
    QString address = QStringLiteral("0.0.0.0");
};

// The designer's transfer server (`HttpSrv1`): it serves the open project
// folder to players over HTTP on port 80, or on 8080 when 80 is taken, and
// keeps the project's download index up to date on a thread of its own. It
// tells what it does in a log whose newest line comes first.
class TransferServer : public QObject {
    Q_OBJECT
public:
    explicit TransferServer(TransferPorts ports = TransferPorts(), QObject *parent = nullptr);
    ~TransferServer() override;

    // Serves the folder and rebuilds its index; false (with the reason in
    // `error`) when neither port can be bound.
    bool StartServer(const QString &docPath, QString *error = nullptr);
    void stop();
    bool isRunning() const;
    // Rebuilds the download index of the folder served, in the background.
    void UpdateFiles();
    // Waits for an index build under way.
    void waitForIndex();

    QString workPath() const { return m_workPath; }
    // True only while serving on the preferred port.
    bool ServerStared() const { return m_ServerStared; }
    // The port served on, as text; empty until the server first started.
    QString portStr() const { return m_portStr; }
    // The port to tell a player that asks: each asking player gives the
    // preferred port another try, serving `docPath` (nothing when empty).
    QString portForPlayers(const QString &docPath);
    QStringList log() const { return m_log; }
    // "http://" and the addresses (with the port when it is not 80).
    QString addressLabel() const { return m_addressLabel; }
    bool isPortHintShown() const { return m_portHint; }

signals:
    void logChanged();
    void addressChanged();
    // A player fetched something from the server.
    void clientConnected();
    // A text for the user's status line: the index was not written.
    void statusText(const QString &text);

private:
    std::unique_ptr<ProjectServer> servingFolder(const QString &docPath);
    void addLog(const QString &line);
    void ShowServerAddress();

    TransferPorts m_ports;
    std::unique_ptr<ProjectServer> m_server;
    std::thread m_indexer;
    QString m_workPath;
    QString m_LastupdatePath;
    QStringList m_localIPS;
    QString m_portStr;
    bool m_ServerStared = false;
    QStringList m_log;
    QString m_addressLabel;
    bool m_portHint = false;
};

} // namespace studio
