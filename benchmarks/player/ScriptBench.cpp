// Script dispatch latency to an idle worker, and the line engine's speed on
// simple calls.
#include "script/LineEngine.h"
#include "script/ScriptDispatcher.h"
#include "script/ScriptHost.h"

#include <QElapsedTimer>
#include <QSemaphore>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

// No wait of the benchmark may hang: a script that has not run by then
// counts as missed.
constexpr int RunTimeoutMs = 2000;

// A host whose page and network do nothing: the engine alone is measured.
class IdleHost : public ScriptHost {
public:
    // Each call returns at once with a fixed answer, so the page and network cost nothing.
    bool UpdateUI(const QString &, const QString &, int, int) override { return true; }
    QString GetUIValue(const QString &) override { return QString(); }
    void ShowInfoByMain(const QString &, int, bool) override {}
    bool SendSMS(const QString &, const QString &) override { return false; }
    void CloseApp() override {}
    void LoadUI(const QString &) override {}
    void OpenURL(const QString &) override {}
    QString idSendTCP(const QString &, const QString &, const QString &, int) override {
        return QString();
    }
    void idSendUDP(const QString &, quint16, const QString &, int) override {}
    QString idHttpGet(const QString &, int) override { return QString(); }
    QString idHttpPost(const QString &, const QString &, int) override { return QString(); }
    bool Sleep(int) override { return true; }
    bool stopping() const override { return false; }
};

// The first callable given to the dispatcher stores the time since startedAt and releases `ran`;
// the benchmark relies on the _ENG=1 scripts below reaching it, and skips when the first one does
// not.
void DispatchToIdleWorker(benchmark::State &state) {
    QSemaphore ran;
    std::atomic<qint64> startedAt{0};
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> latency{0};
    ScriptDispatcher pool({[&](const QString &, const QString &) {
                               // Nanoseconds since the clock started, minus the moment the
                               // dispatch began.
                               latency = clock.nsecsElapsed() - startedAt;
                               ran.release();
                               return true;
                           },
                           [](const QString &, const QString &) { return false; },
                           {}});
    // An untimed first run starts the worker, so the timed runs measure dispatch to a worker that
    // is already waiting.
    pool.RunScriptbyNewThread(QStringLiteral("_ENG=1;warm"), QString());
    if (!ran.tryAcquire(1, RunTimeoutMs)) {
        state.SkipWithError("the worker never ran the first script");
        return;
    }
    int missed = 0;
    for (auto _ : state) {
        // Let the worker go back to waiting, as between two touches.
        QThread::usleep(500);
        startedAt = clock.nsecsElapsed();
        pool.RunScriptbyNewThread(QStringLiteral("_ENG=1;x"), QString());
        // A miss is timed as the whole 2 s time-out and counted in `missed`.
        if (ran.tryAcquire(1, RunTimeoutMs)) {
            state.SetIterationTime(double(latency) / 1e9);
        } else {
            ++missed;
            state.SetIterationTime(double(RunTimeoutMs) / 1e3);
        }
    }
    state.counters["missed"] = missed;
}

// One header line and 100,000 identical calls, run whole each iteration; the rate counter gives
// statements per second.
void SimpleStatements(benchmark::State &state) {
    IdleHost host;
    QString script = QStringLiteral("_ENG=1;\r\n");
    const int statements = 100000;
    for (int i = 0; i < statements; ++i)
        script += QStringLiteral("a = Inc(1, 2)\r\n");
    for (auto _ : state)
        Run_Script(script, QString(), host);
    state.counters["statements/s"] = benchmark::Counter(
        double(statements) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// A fixed 500 dispatches with manual time, each costing at least the half-millisecond pause, which
// is not in the timing.
BENCHMARK(DispatchToIdleWorker)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(SimpleStatements)->Unit(benchmark::kMillisecond);

} // namespace
