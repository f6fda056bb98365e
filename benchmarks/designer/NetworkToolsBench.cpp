// The device tool taking 1,000 controller replies: 250 controllers that
// answer four times each, every reply parsed, its row found by MAC and
// updated or added, the first one shown in the settings editor. And the
// network check's wall time on a computer of three addresses, all on the
// loopback, whose waits allow 3 s plus 400 ms an address.
#include "net/DeviceConfigLink.h"
#include "net/NetworkCheck.h"
#include "tools/DeviceConfigTab.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QSignalSpy>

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

void NetworkCheckOfThreeAddresses(benchmark::State &state) {
    studio::NetworkCheckPorts ports;
    ports.testAnswers = 0;
    ports.broadcast = QHostAddress(QHostAddress::LocalHost);
    studio::NetworkCheck check(ports);
    const QStringList addresses{QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2"),
                                QStringLiteral("127.0.0.3")};
    for (auto _ : state) {
        QSignalSpy finished(&check, &studio::NetworkCheck::finished);
        QElapsedTimer wall;
        wall.start();
        check.check(addresses);
        finished.wait(10000);
        state.SetIterationTime(double(wall.elapsed()) / 1000);
    }
    state.counters["target_ms"] = 3000 + 400 * 3;
}
BENCHMARK(NetworkCheckOfThreeAddresses)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

} // namespace
