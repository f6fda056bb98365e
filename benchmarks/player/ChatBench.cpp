// What the relay sends, read on the main thread: 1,000 frames, each a
// state report of 20 lines in Base64, arriving one after another.
#include "net/ChatService.h"
#include "protocol/ChatFrame.h"

#include <benchmark/benchmark.h>

namespace {

// The report holds 20 lines of the form "Lamp3|ON 3|100\r\n"; every frame carries the same report
// in Base64 under Msg, with mType 2.
QList<QByteArray> reportFrames(int count) {
    QByteArray report;
    for (int line = 0; line < 20; ++line)
        report +=
            "Lamp" + QByteArray::number(line) + "|ON " + QByteArray::number(line) + "|100\r\n";
    QList<QByteArray> frames;
    for (int i = 0; i < count; ++i)
        frames << protocol::chatFrame({{"Type", "Msg"},
                                       {"From", "gateway1"},
                                       {"To", "panel"},
                                       {"mType", "2"},
                                       {"Msg", QString::fromLatin1(report.toBase64())}});
    return frames;
}

void ThousandReportFrames(benchmark::State &state) {
    const QList<QByteArray> frames = reportFrames(1000);
    ChatService service;
    int reports = 0;
    // Each reportReceived signal is counted, so the check after the loop can tell whether every
    // frame produced one.
    QObject::connect(&service, &ChatService::reportReceived, [&](const QString &) { ++reports; });
    for (auto _ : state) {
        for (const QByteArray &frame : frames)
            service.IM_ProcessMsg(frame);
    }
    // Each iteration feeds 1,000 frames, so the expected total is 1,000 times the iterations run.
    if (reports != 1000 * int(state.iterations()))
        state.SkipWithError("not every frame gave its report");
    // kIsRate divides the frame total by the measured time, giving frames per second.
    state.counters["frames/s"] =
        benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(ThousandReportFrames)->Unit(benchmark::kMillisecond);

} // namespace
