/*
 * Runs the controller simulator as a child process and collects its standard output in m_log, so
 * waitForLog and stopAndReadLog see the same accumulated text. Both start variants count as
 * successful once the process has started and then written something, each step within 5 seconds.
 * The screenshot helpers start the installed player in screenshot mode, wait for it to exit, and
 * read back the PNG it saved in the player folder.
 */
#include "SubstituteController.h"

#include "InstalledPlayer.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QImage>

SubstituteController::~SubstituteController() {
    // Stops a simulator that is still running, so none outlives its test; the collected log is
    // discarded here.
    if (m_process.state() != QProcess::NotRunning)
        stopAndReadLog();
}

bool SubstituteController::start(const QString &scenarioFile) {
    // Port 0 lets the system pick free UDP, config and HTTP ports; no --port is passed here, so
    // the TCP port is left to the simulator.
    QStringList arguments{QStringLiteral("--listen"),      QStringLiteral("127.0.0.1"),
                          QStringLiteral("--udp-port"),    QStringLiteral("0"),
                          QStringLiteral("--config-port"), QStringLiteral("0"),
                          QStringLiteral("--http-port"),   QStringLiteral("0")};
    if (!scenarioFile.isEmpty())
        arguments << QStringLiteral("--scenario") << scenarioFile;
    m_process.start(QStringLiteral(CONTROLLER_SIM_BINARY), arguments);
    // The first output is taken as the sign that the simulator has said what it listens on.
    return m_process.waitForStarted(5000) && m_process.waitForReadyRead(5000);
}

bool SubstituteController::startForBroadcasts(quint16 httpPort) {
    // Fixed ports are used here, because broadcasts look for controllers at 8800 and 9600; an
    // httpPort of 0 is passed on as the text 0.
    m_process.start(QStringLiteral(CONTROLLER_SIM_BINARY),
                    {QStringLiteral("--udp-port"), QStringLiteral("8800"),
                     QStringLiteral("--config-port"), QStringLiteral("9600"),
                     QStringLiteral("--port"), QStringLiteral("8800"),
                     QStringLiteral("--http-port"), QString::number(httpPort)});
    return m_process.waitForStarted(5000) && m_process.waitForReadyRead(5000);
}

bool SubstituteController::waitForLog(const QByteArray &text, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Output read on earlier calls stays in m_log, so text printed before this call is still
        // found.
        m_log += m_process.readAllStandardOutput();
        if (m_log.contains(text))
            return true;
        if (deadline.hasExpired())
            return false;
        // Waits at most for the time left, never less than 1 ms; the next pass reads again and
        // then rechecks the log before the deadline.
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
}

QByteArray SubstituteController::stopAndReadLog() {
    m_log += m_process.readAllStandardOutput();
    // Output already buffered is saved before terminating, and whatever arrives while the process
    // stops is appended afterwards.
    m_process.terminate();
    m_process.waitForFinished(5000);
    return m_log + m_process.readAllStandardOutput();
}

QImage screenshotOf(InstalledPlayer &player, const QString &page, int delayMs) {
    const QString shot = player.folder() + QStringLiteral("/shot.png");
    QProcess &panel =
        player.start({QStringLiteral("--screenshot"), shot, QStringLiteral("--screenshot-delay"),
                      QString::number(delayMs), page});
    // A player that has not exited within 20 seconds gives a null image, as does one that never
    // wrote the file.
    if (!panel.waitForFinished(20000))
        return QImage();
    return QImage(shot);
}

QColor centreOfScreenshot(InstalledPlayer &player, const QString &page, int delayMs) {
    const QImage picture = screenshotOf(player, page, delayMs);
    if (picture.isNull())
        return QColor();
    // Halves use integer division, so an 800x400 picture is sampled at (400, 200).
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}
