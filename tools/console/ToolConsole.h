#pragma once

#include <QString>

#include <functional>

// How the substitute tools talk to the terminal that runs them: lines
// named after the program (its application name), events time-stamped,
// everything flushed at once so that a reader of the pipe sees it when it
// happens; and SIGINT/SIGTERM end the event loop cleanly.
namespace console {

void announce(const QString &text);
void log(const QString &event, const QString &text);
// The message on standard error, then exit code 1.
[[noreturn]] void fail(const QString &message);

// From now on SIGINT and SIGTERM quit the application's event loop, as does
// `alsoQuitWhen` turning true; both are looked at every 100 ms.
void quitOnSignals(std::function<bool()> alsoQuitWhen = {});

} // namespace console
