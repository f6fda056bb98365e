#include "StopSignal.h"

#include <QTimer>

#include <atomic>
#include <csignal>

namespace studio {

namespace {

std::atomic<bool> g_stopRequested{false};

// A signal handler may only set a flag; the event loop looks at it.
extern "C" void requestStop(int) {
    g_stopRequested = true;
}

constexpr int StopCheckMs = 100;

} // namespace

void onStopSignal(QObject *context, std::function<void()> stop) {
    auto *check = new QTimer(context);
    QObject::connect(check, &QTimer::timeout, context, [stop = std::move(stop)] {
        if (g_stopRequested.exchange(false))
            stop();
    });
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    check->start(StopCheckMs);
}

} // namespace studio
