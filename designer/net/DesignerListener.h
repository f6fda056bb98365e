#pragma once

#include <QObject>
#include <QUdpSocket>

namespace studio {

// The designer's UDP port, where players ask for the project. Opened when
// the main window shows, closed first when it closes.
class DesignerListener : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 DesignerPort = 8811;

    explicit DesignerListener(quint16 port = DesignerPort, QObject *parent = nullptr);

    bool isActive() const;
    bool activate();
    void deactivate();
    // The port bound, which differs from the one asked for when that was 0.
    quint16 port() const { return m_socket.localPort(); }

signals:
    void datagramReceived(const QByteArray &data, const QString &sender);

private:
    void readPending();

    quint16 m_port;
    QUdpSocket m_socket;
};

} // namespace studio
