/*
 * Writes the tools' terminal lines, flushing each one, and turns SIGINT and SIGTERM into a quit of
 * the Qt event loop through a flag that a timer polls.
 */
#include "ToolConsole.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace console {

namespace {

constexpr int StopCheckMs = 100;

// Being a volatile sig_atomic_t makes the flag a value that a signal handler may write and the
// timer may read.
volatile std::sig_atomic_t g_stopRequested = 0;

void requestStop(int) {
    g_stopRequested = 1;
}

void print(std::FILE *stream, const QString &line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stream);
    std::fflush(stream);
}

QString named(const QString &text) {
    // Reads the application name, so that name must be set before the first announce or fail.
    return QCoreApplication::applicationName() + QStringLiteral(": ") + text;
}

} // namespace

void announce(const QString &text) {
    print(stdout, named(text));
}

void log(const QString &event, const QString &text) {
    print(stdout, QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ') +
                      event + QLatin1Char(' ') + text);
}

void fail(const QString &message) {
    print(stderr, named(message));
    std::exit(1);
}

// Signal handlers may only set a flag; the event loop looks at it.
void quitOnSignals(std::function<bool()> alsoQuitWhen) {
    // Parented to the application object, so the timer lives as long as that object; the
    // application must exist before this call.
    auto *stopCheck = new QTimer(QCoreApplication::instance());
    QObject::connect(stopCheck, &QTimer::timeout, [alsoQuitWhen = std::move(alsoQuitWhen)] {
        if (g_stopRequested || (alsoQuitWhen && alsoQuitWhen()))
            QCoreApplication::quit();
    });
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    stopCheck->start(StopCheckMs);
}

} // namespace console
