// Applying a state report of 1,000 lines to a page of 200 named objects, and
// the time from a button release to the task's arrival at a controller on
// this machine (p50, p99 and max over 1,000 presses, and presses that never
// arrived). Linux: arrivals are read from the kernel's receive stamps.
#include "app/PageLink.h"
#include "net/ControllerLink.h"
#include "runtime/PageRuntime.h"
#include "runtime/PageSurface.h"
#include "store/KeyValueStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// No wait of the benchmark may hang: a press whose task has not arrived by
// then counts as dropped.
constexpr int ArrivalTimeoutMs = 500;
// Bounds the waits for the controller to accept the player and receive its first bytes; if either
// runs out the benchmark is skipped rather than left hanging.
constexpr int SetupTimeoutMs = 5000;
// Also fixes the iteration count of ReleaseToArrival, so `arrivals`, reserved to this size, never
// grows during the presses.
constexpr int Presses = 1000;

// A loaded page of 100 picture buttons, 100 texts and one task button, wired to a ControllerLink.
// The temporary directory holding its picture and page file lives as long as the Page does.
class Page {
public:
    // Members are built in declaration order, so the area and store already exist when the runtime
    // is given them, and the link exists before the body connects it.
    Page() : runtime(area, store) {
        connectLinkToPage(link, runtime);
        scene.addItem(area);
        area->setSize(QSizeF(1920, 1080));
        QDir().mkpath(m_dir.filePath(QStringLiteral("res")));
        QImage picture(80, 40, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        picture.save(m_dir.filePath(QStringLiteral("res/b.png")));
        // Names run Img0..Img99 and Txt0..Txt99, the 200 names thousandLineReport addresses. type
        // alternates 1 and 2, and X = i·17 mod 1800, so i = 5 sits at 85.
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data><setting/>";
        for (int i = 0; i < 100; ++i) {
            const QByteArray n = QByteArray::number(i);
            xml += "<Button src=\"b.png\" type=\"" + QByteArray::number(1 + i % 2) +
                   "\" Name=\"Img" + n + "\" X=\"" + QByteArray::number(i * 17 % 1800) +
                   "\"><Label Text=\"b\"/></Button>";
            xml += "<Label Name=\"Txt" + n + "\" Text=\"t\" Y=\"" + QByteArray::number(i * 10) +
                   "\" Color=\"-1\"/>";
        }
        // The one button with a task. The point 940,520 that ReleaseToArrival presses lies 40 and
        // 20 in from its corner, half of the 80x40 picture's size.
        xml += "<Button src=\"b.png\" X=\"900\" Y=\"500\" Task=\"lamp.tsk\"/></data>";
        QFile file(m_dir.filePath(QStringLiteral("p.ui")));
        file.open(QIODevice::WriteOnly);
        file.write(xml);
        file.close();
        runtime.setProjectRoot(m_dir.path() + QLatin1Char('/'));
        runtime.pages().LoadUI(m_dir.filePath(QStringLiteral("p.ui")));
    }

    QTemporaryDir m_dir;
    QGraphicsScene scene;
    WorkAreaItem *area = new WorkAreaItem;
    KeyValueStore store;
    PageRuntime runtime;
    ControllerLink link;
};

// When the bytes of a task reached the controller's socket, as the kernel
// stamped them on arrival: the benchmark's own wake-up after that is no part
// of the player's latency. Takes over the connection's descriptor from Qt.
class ArrivalClock {
public:
    // The descriptor is duplicated before Qt aborts its socket, so the connection stays open while
    // Qt no longer reads from it and only this clock consumes the bytes. SO_TIMESTAMPNS makes the
    // kernel attach each receive time as a control message.
    explicit ArrivalClock(QTcpSocket &peer) : m_fd(::dup(int(peer.socketDescriptor()))) {
        peer.abort();
        const int on = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    }
    ~ArrivalClock() { ::close(m_fd); }

    // Nanoseconds of the clock the kernel stamps with.
    static qint64 now() {
        timespec time{};
        ::clock_gettime(CLOCK_REALTIME, &time);
        // Seconds and nanoseconds flattened into one count: 2 s and 5 ns give 2000000005.
        return qint64(time.tv_sec) * 1000000000LL + time.tv_nsec;
    }

    // The arrival of the next bytes, or 0 when none come within the time-out.
    qint64 next(int timeoutMs) {
        pollfd readable{m_fd, POLLIN, 0};
        // poll returns 1 only when the single descriptor is readable; a time-out (0) or an error
        // (-1) both give 0, which the caller counts as a drop.
        if (::poll(&readable, 1, timeoutMs) != 1)
            return 0;
        // All waiting bytes, up to 4096, are taken in one read, so the next call waits for new
        // bytes and the stamp belongs to this read.
        char data[4096];
        // Room for exactly one control message carrying a timespec.
        char control[CMSG_SPACE(sizeof(timespec))];
        iovec buffer{data, sizeof data};
        msghdr message{};
        message.msg_iov = &buffer;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        // A closed peer (0) or a failed read also reads as no arrival.
        if (::recvmsg(m_fd, &message, 0) <= 0)
            return 0;
        for (cmsghdr *c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                timespec stamp{};
                std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
                return qint64(stamp.tv_sec) * 1000000000LL + stamp.tv_nsec;
            }
        }
        // No stamp came with the bytes: the current time is used, which then includes the
        // benchmark's own wake-up.
        return now();
    }

private:
    int m_fd;
};

QString thousandLineReport() {
    QString report = QStringLiteral("@RTD_BEGIN\r\n");
    for (int line = 0; line < 1000; ++line) {
        const int object = line % 200;
        const QString name = (object % 2 ? QStringLiteral("Txt") : QStringLiteral("Img")) +
                             QString::number(object / 2);
        report += name + QLatin1Char('|') + QString::number(line) + QLatin1Char('|') +
                  QString::number(line % 101) + QStringLiteral("\r\n");
    }
    return report;
}

// Only UpdateUIFromSrv is timed; the page and report are built once. kIsRate divides the total by
// elapsed time, giving report lines per second.
void ApplyReportOf1000Lines(benchmark::State &state) {
    Page page;
    const QString report = thousandLineReport();
    for (auto _ : state)
        page.link.reports().UpdateUIFromSrv(report);
    state.counters["lines/s"] =
        benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}

void ReleaseToArrival(benchmark::State &state) {
    Page page;
    QGraphicsView view(&page.scene);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(1920, 1080);
    view.show();
    // Lets the shown view handle its pending events before any point is mapped or pressed.
    QApplication::processEvents();

    QTcpServer controller;
    // Port 0 lets the system pick a free port, read back below.
    controller.listen(QHostAddress::LocalHost, 0);
    QTcpSocket *peer = nullptr;
    QObject::connect(&controller, &QTcpServer::newConnection,
                     [&] { peer = controller.nextPendingConnection(); });
    const QString host = QStringLiteral("127.0.0.1");
    const QString port = QString::number(controller.serverPort());
    // The task button's send is routed to the link, addressed to the local controller.
    QObject::connect(&page.runtime.dispatcher(), &ActionDispatcher::SendTCP,
                     [&](const QString &message) { page.link.SendTCP(host, port, message); });
    page.link.StartTCPClientSendThread();
    // The first send makes the link connect; the waits then need both the accepted peer and its
    // first bytes before any press is timed.
    page.link.SendTCP(host, port, QStringLiteral("hello.tsk"));
    if (!QTest::qWaitFor([&] { return peer && page.link.isMainTCPClientConnected(); },
                         SetupTimeoutMs) ||
        !QTest::qWaitFor([&] { return peer->bytesAvailable() > 0; }, SetupTimeoutMs)) {
        state.SkipWithError("the controller never heard from the player");
        return;
    }
    // Discards the hello bytes so the first timed read does not take them as a press's task.
    peer->readAll();
    ArrivalClock arrival(*peer);

    // Scene point to viewport coordinates, where the test mouse events are delivered.
    const QPoint button = view.mapFromScene(QPointF(940, 520));
    std::vector<qint64> arrivals;
    arrivals.reserve(Presses);
    int drops = 0;
    for (auto _ : state) {
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, button);
        // Taken between press and release, so the elapsed time starts at the release.
        const qint64 released = ArrivalClock::now();
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, button);
        const qint64 arrived = arrival.next(ArrivalTimeoutMs);
        // A drop is timed as the full time-out, 500 ms, so it weighs on the reported mean but is
        // kept out of the percentiles.
        const qint64 elapsed = arrived > 0 ? arrived - released : ArrivalTimeoutMs * 1000000LL;
        state.SetIterationTime(double(elapsed) / 1e9);
        if (arrived > 0)
            arrivals.push_back(elapsed);
        else
            ++drops;
        // A short pause between presses lets queued events run before the next press.
        QTest::qWait(2);
    }
    std::sort(arrivals.begin(), arrivals.end());
    // Index p·(n−1), truncated: with 1,000 arrivals p99 picks index 989 and 1.0 picks 999, the
    // largest. Values are microseconds, and 0 when nothing arrived.
    const auto percentile = [&](double p) {
        return arrivals.empty() ? 0.0
                                : double(arrivals[size_t(p * double(arrivals.size() - 1))]) / 1e3;
    };
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["max_us"] = percentile(1.0);
    state.counters["drops"] = drops;
}

BENCHMARK(ApplyReportOf1000Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(ReleaseToArrival)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(Presses);

} // namespace
