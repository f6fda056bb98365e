#pragma once

#include <functional>

class QObject;

namespace studio {

// Runs `stop` on the event loop when the process is asked to end (SIGTERM,
// SIGINT), so that ending the designer from outside saves like closing it.
void onStopSignal(QObject *context, std::function<void()> stop);

} // namespace studio
