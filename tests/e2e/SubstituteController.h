#pragma once

#include <QColor>
#include <QProcess>
#include <QStringList>

// The real substitute controller on 127.0.0.1, port 8800 (the player's
// fixed controller port), its other ports left to the system.
class SubstituteController {
public:
    ~SubstituteController();

    // True once it has said what it listens on.
    bool start(const QString &scenarioFile = QString());
    // On every address (in the test's namespace, the loopback), the TCP
    // port 8800 and the UDP ports where broadcasts find controllers, 8800 and
    // 9600; the command list on `httpPort` when it is not 0.
    bool startForBroadcasts(quint16 httpPort = 0);
    // True once it has printed this, within the time.
    bool waitForLog(const QByteArray &text, int timeoutMs);
    // Stops it and returns everything it printed.
    QByteArray stopAndReadLog();

private:
    QProcess m_process;
    QByteArray m_log;
};

class InstalledPlayer;
class QImage;

// Runs the installed player on a page until it has saved its screenshot
// after `delayMs`; a null picture when it did not.
QImage screenshotOf(InstalledPlayer &player, const QString &page, int delayMs);

// Runs the installed player on a page until it has saved its screenshot
// after `delayMs`; returns the picture's centre colour, or an invalid colour.
QColor centreOfScreenshot(InstalledPlayer &player, const QString &page, int delayMs);
