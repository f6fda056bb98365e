// The start of a Lua run and the round trip of a script's page call from a
// worker to the idle main thread.
#include "app/ScriptPage.h"
#include "app/UiBridge.h"
#include "runtime/PageRuntime.h"
#include "runtime/PageSurface.h"
#include "script/LuaEngine.h"
#include "store/KeyValueStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGraphicsScene>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A window that takes every call and does nothing.
struct QuietWindow : ScriptPage {
    void showInfo(const QString &, int) override {}
    void showMessageBox(const QString &, std::function<void()> closed) override { closed(); }
    void closeWindow() override {}
    void loadProjectPage(const QString &) override {}
    void turnPage(int) override {}
    int screenOrientation() const override { return 0; }
};

// A shown page with one text and a project with an ordinary sys.sla.
struct ScriptedPage {
    QTemporaryDir project;
    QGraphicsScene scene;
    WorkAreaItem *area = new WorkAreaItem;
    KeyValueStore keyValues;
    PageRuntime runtime{area, keyValues};
    QuietWindow window;
    QObject mainThread;
    UiBridge bridge{window, runtime, keyValues, mainThread, project.path() + QLatin1Char('/')};
    LuaEngine lua{bridge, QStringLiteral(LUA_LIBRARY_FILE)};

    ScriptedPage() {
        write("index.ui", "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><setting/>"
                          "<Label Name=\"Lamp1\" Text=\"OFF\"/></data>");
        write("sys.sla", "function Toggle(name) UpdateUI(name, 'ON') end\n");
        scene.addItem(area);
        const QString root = project.path() + QLatin1Char('/');
        runtime.setProjectRoot(root);
        bridge.setDocumentPath(root);
        runtime.switcher().LoadUI(root + QStringLiteral("index.ui"));
    }
    void write(const char *name, const char *text) {
        QFile file(project.filePath(QString::fromLatin1(name)));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
};

void LuaRunStart(benchmark::State &state) {
    ScriptedPage page;
    if (!page.lua.RunLuaScript(QString(), QString()).isEmpty()) {
        state.SkipWithError("Lua does not run");
        return;
    }
    for (auto _ : state)
        page.lua.RunLuaScript(QString(), QString());
}

// Each call is timed on the worker while the main thread sleeps in its
// event loop between calls, as it does on an idle panel.
void BridgedCallRoundTrip(benchmark::State &state) {
    ScriptedPage page;
    constexpr int Calls = 20000;
    std::vector<qint64> nanoseconds;
    nanoseconds.reserve(Calls);
    QEventLoop mainLoop;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        QElapsedTimer clock;
        for (int i = 0; i < Calls; ++i) {
            QThread::usleep(50);
            clock.start();
            page.bridge.UpdateUI(QStringLiteral("Lamp1"), QStringLiteral("ON"), -1, -1);
            nanoseconds.push_back(clock.nsecsElapsed());
        }
        QMetaObject::invokeMethod(&mainLoop, &QEventLoop::quit, Qt::QueuedConnection);
    }));
    worker->start();
    mainLoop.exec();
    worker->wait();

    std::size_t next = 0;
    for (auto _ : state)
        state.SetIterationTime(double(nanoseconds[next++ % nanoseconds.size()]) / 1e9);
    std::sort(nanoseconds.begin(), nanoseconds.end());
    state.counters["median_us"] = double(nanoseconds[nanoseconds.size() / 2]) / 1e3;
    state.counters["p99_us"] = double(nanoseconds[nanoseconds.size() * 99 / 100]) / 1e3;
}

BENCHMARK(LuaRunStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BridgedCallRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

} // namespace
