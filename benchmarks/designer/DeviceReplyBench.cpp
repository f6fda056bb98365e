// The device tool taking 1,000 controller replies: 250 controllers that
// answer four times each, every reply parsed, its row found by MAC and
// updated or added, the first one shown in the settings editor.
#include "net/DeviceConfigLink.h"
#include "tools/DeviceConfigTab.h"

#include <QListWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int Replies = 1000;
constexpr int Controllers = 250;

QStringList replies() {
    QStringList texts;
    for (int i = 0; i < Replies; ++i) {
        const int controller = i % Controllers;
        texts.append(QStringLiteral("02 56 58 00 %1 %2|192.168.1.%3|%4|192.168.20.1|"
                                    "255.255.255.0|192.168.1.1|8.8.8.8 1.1.1.1|Room %5|8800")
                         .arg(controller / 100)
                         .arg(controller % 100)
                         .arg(i % 250)
                         .arg(i % 2)
                         .arg(controller));
    }
    return texts;
}

void ThousandDeviceReplies(benchmark::State &state) {
    const QStringList texts = replies();
    const QString sender = QStringLiteral("127.0.0.1");
    studio::DeviceConfigLink link;
    for (auto _ : state) {
        state.PauseTiming();
        studio::DeviceList devices;
        studio::DeviceConfigTab tab(link, devices);
        state.ResumeTiming();
        for (const QString &text : texts)
            tab.handleAnswer(text, sender);
        benchmark::DoNotOptimize(tab.deviceList().count());
    }
    state.counters["target_ms"] = 100;
}
BENCHMARK(ThousandDeviceReplies)->Unit(benchmark::kMillisecond);

} // namespace
