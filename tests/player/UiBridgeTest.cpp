#include "app/ScriptPage.h"
#include "app/UiBridge.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

// A page that notes what reaches it and on which thread.
struct NotingPage : ScriptPage {
    QStringList calls;
    std::atomic<bool> onMainThread{true};

    void note(const QString &call) {
        calls << call;
        onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
    }
    bool updateObject(const QString &name, const QString &text, int, int) override {
        note(QStringLiteral("update ") + name + QLatin1Char('=') + text);
        return name == QLatin1String("Lamp1");
    }
    QString objectValue(const QString &name) override {
        note(QStringLiteral("value ") + name);
        return QStringLiteral("42");
    }
    void showInfo(const QString &info, int) override { note(QStringLiteral("info ") + info); }
    void showMessageBox(const QString &info) override { note(QStringLiteral("box ") + info); }
    void closeWindow() override { note(QStringLiteral("close")); }
    void loadProjectPage(const QString &url) override { note(QStringLiteral("page ") + url); }
};

// Runs `work` on a worker while this thread keeps serving the bridge.
void onWorker(const std::function<void()> &work) {
    std::unique_ptr<QThread> worker(QThread::create(work));
    worker->start();
    while (!worker->wait(5))
        QCoreApplication::processEvents();
}

TEST(UiBridge, AWorkersPageCallsRunOnTheMainThreadAndComeBackWithTheirAnswers) {
    NotingPage page;
    QObject mainThread;
    UiBridge bridge(page, mainThread);
    bool found = false;
    QString value;
    onWorker([&] {
        found = bridge.UpdateUI(QStringLiteral("Lamp1"), QStringLiteral("on"), 100, -1);
        value = bridge.GetUIValue(QStringLiteral("Knob"));
        bridge.ShowInfoByMain(QStringLiteral("hi"), 3, false);
        bridge.ShowInfoByMain(QStringLiteral("box"), 0, true);
        bridge.LoadUI(QStringLiteral("not a page"));
        bridge.LoadUI(QStringLiteral("sub\\p2.ui"));
        bridge.CloseApp();
    });
    EXPECT_TRUE(found);
    EXPECT_EQ(value, QStringLiteral("42"));
    EXPECT_EQ(page.calls, (QStringList{"update Lamp1=on", "value Knob", "info hi", "box box",
                                       "page sub\\p2.ui", "close"}));
    EXPECT_TRUE(page.onMainThread);
}

TEST(UiBridge, OnceStoppedNothingReachesThePageAndSleepsEnd) {
    NotingPage page;
    QObject mainThread;
    UiBridge bridge(page, mainThread);
    bool slept = true;
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QThread> sleeper(QThread::create([&] { slept = bridge.Sleep(60000); }));
    sleeper->start();
    QTest::qWait(50);
    bridge.stop();
    ASSERT_TRUE(sleeper->wait(5000));
    EXPECT_FALSE(slept);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(bridge.stopping());

    onWorker([&] { bridge.UpdateUI(QStringLiteral("Lamp1"), QString(), 0, -1); });
    EXPECT_TRUE(page.calls.isEmpty());
}

} // namespace
