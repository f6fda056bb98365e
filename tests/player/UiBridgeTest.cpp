/*
 * Drives UiBridge from worker threads against a real page runtime and a window stub that records
 * each call and whether it arrived on the main thread. Bridged builds its members in declaration
 * order and loads the lua-host fixture's index.ui. onWorker lets a script-like thread call the
 * bridge while the test thread pumps events, so that the bridge's main-thread work can run. The
 * tests cover answers that come back across threads, key-value files in the app folder, blocking
 * message boxes and stop().
 */
#include "app/UiBridge.h"
#include "app/ScriptPage.h"
#include "runtime/PageRuntime.h"
#include "runtime/PageSurface.h"
#include "store/KeyValueStore.h"

#include "TempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace {

// A window that notes what reaches it and on which thread.
struct NotingWindow : ScriptPage {
    QStringList calls;
    // Stays true only while every noted call ran on the application's thread; it is atomic because
    // a wrong call would come from a worker.
    std::atomic<bool> onMainThread{true};

    void note(const QString &call) {
        calls << call;
        onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
    }
    void showInfo(const QString &info, int) override { note(QStringLiteral("info ") + info); }
    // Boxes close at once unless the test keeps them open.
    bool keepBoxesOpen = false;
    // Holds the open box's close callback while keepBoxesOpen is set; calling it lets the waiting
    // script go on.
    std::function<void()> closeBox;

    void showMessageBox(const QString &info, std::function<void()> closed) override {
        note(QStringLiteral("box ") + info);
        if (keepBoxesOpen)
            closeBox = std::move(closed);
        else
            closed();
    }
    void closeWindow() override { note(QStringLiteral("close")); }
    void loadProjectPage(const QString &url) override { note(QStringLiteral("page ") + url); }
    void turnPage(int degrees) override { note(QStringLiteral("turn %1").arg(degrees)); }
    int screenOrientation() const override { return 2; }
};

// The bridge over a real page (tests/fixtures/lua-host) and a noting window.
struct Bridged {
    QGraphicsScene scene;
    WorkAreaItem *area = new WorkAreaItem;
    KeyValueStore keyValues;
    PageRuntime runtime{area, keyValues};
    NotingWindow window;
    QObject mainThread;
    TempFolder appFolder;
    // Declared last, so that the window, runtime, store and main-thread object exist before the
    // bridge; the app folder path it gets ends in a slash.
    UiBridge bridge{window, runtime, keyValues, mainThread, appFolder.path() + QLatin1Char('/')};

    Bridged() {
        scene.addItem(area);
        const QString project =
            QDir::toNativeSeparators(QStringLiteral(TEST_FIXTURES_DIR "/lua-host/"));
        runtime.setProjectRoot(project);
        bridge.setDocumentPath(project);
        runtime.switcher().LoadUI(project + QStringLiteral("index.ui"));
    }
};

// Runs `work` on a worker while this thread keeps serving the bridge.
void onWorker(const std::function<void()> &work) {
    std::unique_ptr<QThread> worker(QThread::create(work));
    worker->start();
    // Waiting in 5 ms slices and processing events in between keeps the main thread serving the
    // bridge. A plain wait would deadlock whenever the worker's call waits for the main thread.
    while (!worker->wait(5))
        QCoreApplication::processEvents();
}

TEST(UiBridge, AWorkersPageCallsRunOnTheMainThreadAndComeBackWithTheirAnswers) {
    Bridged b;
    bool found = false;
    bool missing = true;
    QString value;
    double left = 0;
    onWorker([&] {
        found = b.bridge.UpdateUI(QStringLiteral("Lamp1"), QStringLiteral("ON"), -1, -1);
        missing = b.bridge.UpdateUI(QStringLiteral("NoSuchObject"), QStringLiteral("x"), -1, -1);
        value = b.bridge.GetUIValue(QStringLiteral("Title"));
        b.bridge.ChangeObjPositionWH(QStringLiteral("Title"), 55, 0, 0, 0, 1);
        left = b.bridge.GetObjPositionWH(QStringLiteral("Title"), 1);
        b.bridge.ShowInfoByMain(QStringLiteral("hi"), 3, false);
        b.bridge.ShowInfoByMain(QStringLiteral("box"), 0, true);
        b.bridge.LoadUI(QStringLiteral("not a page"));
        b.bridge.LoadUI(QStringLiteral("sub\\p2.ui"));
        b.bridge.ChangeUIAngle(90);
        b.bridge.CloseApp();
    });
    EXPECT_TRUE(found);
    EXPECT_FALSE(missing);
    EXPECT_EQ(value, QStringLiteral("Hello"));
    EXPECT_EQ(left, 55);
    // Only window calls appear here: "not a page" produces no page call, and value reads and
    // updates leave no entry.
    EXPECT_EQ(b.window.calls,
              (QStringList{"info hi", "box box", "page sub\\p2.ui", "turn 90", "close"}));
    EXPECT_TRUE(b.window.onMainThread);
    EXPECT_TRUE(b.bridge.FileExists(QStringLiteral("sys.sla")));
    EXPECT_FALSE(b.bridge.FileExists(QStringLiteral("nothing.sla")));
}

TEST(UiBridge, KeyValuesSaveToAndLoadFromNamedFilesBesideTheExecutable) {
    Bridged b;
    b.bridge.SetKV(QStringLiteral("Level"), QStringLiteral("3"));
    // SaveKVto writes user.<name>.kv into the app folder and answers "OK".
    EXPECT_EQ(b.bridge.SaveKVto(QStringLiteral("panel")), QStringLiteral("OK"));
    EXPECT_TRUE(QFile::exists(b.appFolder.path(QStringLiteral("user.panel.kv"))));

    // Keys ignore case, so emptying LEVEL empties what level reads.
    b.bridge.SetKV(QStringLiteral("LEVEL"), QString());
    EXPECT_EQ(b.bridge.GetKV(QStringLiteral("level")), QString());
    // A missing file answers "fail"; loading panel brings back the saved 3.
    EXPECT_EQ(b.bridge.LoadKVFrom(QStringLiteral("missing")), QStringLiteral("fail"));
    EXPECT_EQ(b.bridge.LoadKVFrom(QStringLiteral("panel")), QStringLiteral("OK"));
    EXPECT_EQ(b.bridge.GetKV(QStringLiteral("level")), QStringLiteral("3"));

    // A name that leads into a folder that is not there: the script goes on,
    // the user is told.
    EXPECT_EQ(b.bridge.SaveKVto(QStringLiteral("x/../../nowhere/y")), QStringLiteral("OK"));
    ASSERT_EQ(b.window.calls.size(), 1);
    EXPECT_TRUE(b.window.calls[0].startsWith(QStringLiteral("info ")))
        << b.window.calls[0].toStdString();
}

TEST(UiBridge, AScriptWaitsForItsMessageBoxUntilItClosesOrTheProgramEnds) {
    // Runs twice: first the box is closed through its callback, then it is left open while stop()
    // releases the script.
    for (const bool closedByUser : {true, false}) {
        Bridged b;
        b.window.keepBoxesOpen = true;
        std::atomic<bool> returned{false};
        std::unique_ptr<QThread> worker(QThread::create([&] {
            b.bridge.ShowInfoByMain(QStringLiteral("question"), 0, true);
            returned = true;
        }));
        worker->start();
        // The box counts as up once its close callback is held; the extra 50 ms would let a script
        // that did not wait return first.
        ASSERT_TRUE(QTest::qWaitFor([&] { return bool(b.window.closeBox); }, 5000));
        QTest::qWait(50);
        EXPECT_FALSE(returned) << "the script waits while the box is open";
        if (closedByUser)
            b.window.closeBox();
        else
            b.bridge.stop();
        EXPECT_TRUE(QTest::qWaitFor([&] { return worker->wait(0); }, 5000));
        EXPECT_TRUE(returned);
    }
}

TEST(UiBridge, OnceStoppedNothingReachesThePageAndSleepsEnd) {
    Bridged b;
    bool slept = true;
    QElapsedTimer clock;
    clock.start();
    // Sleep(60000) would last a minute, so returning false well within 5 s shows that stop() cuts
    // it short.
    std::unique_ptr<QThread> sleeper(QThread::create([&] { slept = b.bridge.Sleep(60000); }));
    sleeper->start();
    QTest::qWait(50);
    b.bridge.stop();
    ASSERT_TRUE(sleeper->wait(5000));
    EXPECT_FALSE(slept);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(b.bridge.stopping());

    onWorker([&] { b.bridge.ShowInfoByMain(QStringLiteral("late"), 1, false); });
    EXPECT_TRUE(b.window.calls.isEmpty());
}

} // namespace
