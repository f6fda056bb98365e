/*
 * Tests for ScriptDispatcher, which hands script code to one of two engine callbacks and runs it
 * off the test thread, either in numbered pool slots (RunCode_byTheadPool) or on new threads
 * (RunScriptbyNewThread). HeldEngines supplies engines that log each run and then block on a
 * semaphore. This lets a test hold several runs open at once, check that they overlap, and then
 * release them before calling stopAll. The tests cover slot numbering and reuse, which engine an
 * "_ENG" marker picks, exceptions passed to the third callback, teardown while a worker waits on
 * the test thread, and the refusal of a run once every slot is busy.
 */
#include "script/ScriptDispatcher.h"

#include <QMutex>
#include <QSemaphore>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>

namespace {

// Engines that note what they ran, where, and hold each run until released.
struct HeldEngines {
    // Each run releases one permit as it begins, so tryAcquire(n) waits until n runs have started.
    QSemaphore started;
    // Every run blocks here until the test releases a permit, so held runs stay alive together and
    // can be counted.
    QSemaphore release;
    QMutex lock;
    QStringList ran;
    // Atomic because runs on several workers change it at the same time.
    std::atomic<int> running{0};

    ScriptEngines engines() {
        // Builds one engine callback tagged with the engine's name, so the log shows which engine
        // received each piece of code.
        auto run = [this](const char *engine) {
            return [this, engine](const QString &code, const QString &para) {
                {
                    QMutexLocker hold(&lock);
                    // Logged under the lock before blocking, as "engine:code|para", for example
                    // "lua:_ENG=2; x()|b".
                    ran << QString::fromLatin1(engine) + QLatin1Char(':') + code +
                               QLatin1Char('|') + para;
                }
                ++running;
                started.release();
                release.acquire();
                --running;
                return true;
            };
        };
        // The line engine comes first and lua second; the tests expect "_ENG=1" to reach the first
        // and "_ENG=2" the second. The third member, the failure callback, is left empty.
        return {run("line"), run("lua"), {}};
    }
};

TEST(ScriptDispatcher, LongScriptsRunSideBySideOnWorkersFromTheLowestSlot) {
    HeldEngines held;
    ScriptDispatcher pool(held.engines());
    EXPECT_EQ(pool.RunCode_byTheadPool(QStringLiteral("_ENG=1;Sleep(1)"), QStringLiteral("a")), 0);
    EXPECT_EQ(pool.RunCode_byTheadPool(QStringLiteral("_ENG=2; x()"), QStringLiteral("b")), 1);
    // Waits up to 5 s for both runs to begin, so that running reads 2 only if they overlap.
    ASSERT_TRUE(held.started.tryAcquire(2, 5000));
    EXPECT_EQ(held.running, 2) << "both run at the same time";

    held.release.release(2);
    // Waits until both workers have ended, because slot 0 is expected to be free again only after
    // that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pool.runningWorkers() == 0; }, 5000));
    EXPECT_EQ(pool.RunCode_byTheadPool(QStringLiteral("_ENG=1;again"), QString()), 0)
        << "after all have ended new code goes to slot 0";
    ASSERT_TRUE(held.started.tryAcquire(1, 5000));
    held.release.release(1);
    pool.stopAll([] {});

    // The first two ran side by side, in either order.
    std::sort(held.ran.begin(), held.ran.begin() + 2);
    EXPECT_EQ(held.ran, (QStringList{QStringLiteral("line:_ENG=1;Sleep(1)|a"),
                                     QStringLiteral("lua:_ENG=2; x()|b"),
                                     QStringLiteral("line:_ENG=1;again|")}));
}

TEST(ScriptDispatcher, TheEngineFollowsTheMarker) {
    HeldEngines held;
    ScriptDispatcher pool(held.engines());
    // Per the expected list, "_ENG" without "=" goes to the line engine, and code holding both
    // markers goes to lua.
    for (const char *code : {"_ENG=1;a", "_ENG x", "_ENG=1; _ENG=2; y"})
        pool.RunScriptbyNewThread(QString::fromLatin1(code), QString());
    ASSERT_TRUE(held.started.tryAcquire(3, 5000));
    held.release.release(3);
    pool.stopAll([] {});
    // Sorted because the three threads may log in any order.
    held.ran.sort();
    EXPECT_EQ(held.ran,
              (QStringList{QStringLiteral("line:_ENG x|"), QStringLiteral("line:_ENG=1;a|"),
                           QStringLiteral("lua:_ENG=1; _ENG=2; y|")}));
}

TEST(ScriptDispatcher, WhatAnEngineThrowsIsToldAndTheWorkerGoesOn) {
    QMutex lock;
    QStringList failures;
    QSemaphore done;
    // Each engine releases done before it throws, so the loop can wait on every run, including
    // failing ones.
    ScriptEngines engines{[&](const QString &code, const QString &) -> bool {
                              done.release();
                              if (code.contains(QLatin1String("throw")))
                                  throw std::runtime_error("bad script");
                              return true;
                          },
                          [&](const QString &, const QString &) -> bool {
                              done.release();
                              throw 42;
                          },
                          [&](const QString &what) {
                              QMutexLocker hold(&lock);
                              failures << what;
                          }};
    ScriptDispatcher pool(engines);
    for (const char *code : {"_ENG=1;throw", "_ENG=2;x", "_ENG=1;fine"}) {
        pool.RunScriptbyNewThread(QString::fromLatin1(code), QString());
        // Waiting after each code keeps the runs one at a time, so a throwing run is followed by
        // the next one.
        ASSERT_TRUE(done.tryAcquire(1, 5000)) << code;
    }
    pool.stopAll([] {});
    failures.sort();
    // A std::exception is reported by its message text; anything else thrown, such as the int 42,
    // is reported as "unknown error".
    EXPECT_EQ(failures,
              (QStringList{QStringLiteral("bad script"), QStringLiteral("unknown error")}));
    // Runs started by RunScriptbyNewThread are expected not to count as created pool workers.
    EXPECT_EQ(pool.createdWorkers(), 0);
}

TEST(ScriptDispatcher, EndsWhileAWorkerWaitsForTheThreadThatEndsIt) {
    QObject onThisThread;
    QSemaphore started;
    auto pool = std::make_unique<ScriptDispatcher>(
        ScriptEngines{[&](const QString &, const QString &) {
                          started.release();
                          // Blocks the worker until the test thread handles the queued call. The
                          // test thread never runs its event loop, so the dispatcher's destruction
                          // must not wait for this worker to finish.
                          QMetaObject::invokeMethod(
                              &onThisThread, [] {}, Qt::BlockingQueuedConnection);
                          return true;
                      },
                      {},
                      {}});
    pool->RunScriptbyNewThread(QStringLiteral("_ENG=1;x"), QString());
    ASSERT_TRUE(started.tryAcquire(1, 5000));
    // Gives the worker time to reach the blocking call before the pool is destroyed.
    QThread::msleep(50);
    // Destroying the pool must return even though the worker is still blocked.
    pool.reset();
    SUCCEED() << "no deadlock";
}

TEST(ScriptDispatcher, The51stScriptWhileFiftyRunIsDropped) {
    HeldEngines held;
    ScriptDispatcher pool(held.engines());
    // Each of the SlotCount runs receives its slot number, from 0 up to SlotCount - 1.
    for (int i = 0; i < ScriptDispatcher::SlotCount; ++i)
        EXPECT_EQ(
            pool.RunCode_byTheadPool(QStringLiteral("_ENG=1;") + QString::number(i), QString()), i);
    ASSERT_TRUE(held.started.tryAcquire(ScriptDispatcher::SlotCount, 10000));
    // With every slot held, -1 means the code was refused, and the worker count stays at
    // SlotCount.
    EXPECT_EQ(pool.RunCode_byTheadPool(QStringLiteral("_ENG=1;late"), QString()), -1);
    EXPECT_EQ(pool.createdWorkers(), ScriptDispatcher::SlotCount);
    held.release.release(ScriptDispatcher::SlotCount);
    pool.stopAll([] {});
    // The refused code never runs, not even after the held runs are released.
    EXPECT_FALSE(held.ran.join(QLatin1Char(',')).contains(QLatin1String("late")));
}

} // namespace
