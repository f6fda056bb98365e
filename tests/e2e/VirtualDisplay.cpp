/*
 * Starts an Xvfb server with one 1400x1000 24-bit screen and no TCP listening, reads its display
 * number from the server's standard output, and stores it as ":N". An empty name means the server
 * did not start, or did not report within 10 seconds, and isRunning reports that. run starts an X
 * tool with DISPLAY set to this name. waitForWindow polls the xwininfo window tree for a quoted
 * title.
 */
#include "VirtualDisplay.h"

#include <QDeadlineTimer>
#include <QThread>

VirtualDisplay::VirtualDisplay() {
    // The server writes the number of the display it took to the given
    // descriptor (1: its standard output) once it accepts clients.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1400x1000x24")});
    if (!m_server.waitForStarted(5000))
        return;
    QDeadlineTimer deadline(10000);
    QByteArray out;
    // Reads until the newline that ends the number, or until 10 seconds pass.
    while (!deadline.hasExpired() && !out.contains('\n')) {
        m_server.waitForReadyRead(200);
        out += m_server.readAllStandardOutput();
    }
    // For example, the output 99 followed by a newline gives the name :99.
    const QByteArray number = out.trimmed();
    if (!number.isEmpty())
        m_name = QStringLiteral(":") + QString::fromLatin1(number);
}

VirtualDisplay::~VirtualDisplay() {
    m_server.terminate();
    // A server that ignores the terminate request for 5 seconds is killed.
    if (!m_server.waitForFinished(5000))
        m_server.kill();
}

QString VirtualDisplay::run(const QString &program, const QStringList &arguments,
                            int timeoutMs) const {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    // A tool that runs past the limit is killed and waited for, and empty text comes back, the
    // same as from a tool that printed nothing.
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

bool VirtualDisplay::waitForWindow(const QString &title, int timeoutMs) const {
    // xwininfo prints each window name in double quotes, so quoting the title keeps it from
    // matching part of a longer title.
    const QString quoted = u'"' + title + u'"';
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")})
                .contains(quoted))
            return true;
        // Polls every 100 ms; each pass starts a new xwininfo with the default 5 second limit, so
        // one pass can run past the deadline.
        QThread::msleep(100);
    }
    return false;
}
