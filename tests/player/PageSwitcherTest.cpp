/*
 * Exercises PageSwitcher on fixture pages whose onLoad events load other pages, checking that such
 * chains are cut off. SwitchingPages wires a PageRuntime to a scene and a key-value store, points
 * it at the fixture folder and records the base name of each page as pageLoaded fires. Tests
 * compare that sequence of shown pages. Switches requested during a load only happen once the
 * event loop runs, so tests wait before reading the sequence.
 */
#include "runtime/Messages.h"
#include "runtime/PageRuntime.h"
#include "runtime/PageSurface.h"
#include "store/KeyValueStore.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Pages whose load events switch pages: tests/fixtures/page-switch-loop.
struct SwitchingPages {
    QGraphicsScene scene;
    WorkAreaItem *area = new WorkAreaItem;
    KeyValueStore keyValues;
    // Declared after area and keyValues because members are built in declaration order and the
    // runtime takes both.
    PageRuntime runtime{area, keyValues};
    QString folder =
        QDir::toNativeSeparators(QStringLiteral(TEST_FIXTURES_DIR "/page-switch-loop/"));
    QStringList shown;

    SwitchingPages() {
        scene.addItem(area);
        runtime.setProjectRoot(folder);
        // Records every completed load, including those started by another page's load event.
        QObject::connect(&runtime.pages(), &PageLoader::pageLoaded, [this] {
            shown << QFileInfo(runtime.pages().CurrentUIPage()).baseName();
        });
    }
    QString page(const char *name) const { return folder + QString::fromUtf8(name) + ".ui"; }
};

TEST(PageSwitcher, PagesThatLoadEachOtherOnLoadAreStoppedAfterAFewHops) {
    const struct {
        const char *first;
        QStringList expected;
    } cases[] = {
        {"self", {"self", "self", "self", "self", "self", "self"}},
        {"ping", {"ping", "pong", "ping", "pong", "ping", "pong"}},
    };
    for (const auto &c : cases) {
        SwitchingPages pages;
        QSignalSpy stopped(&pages.runtime.switcher(), &PageSwitcher::statusMessage);
        pages.runtime.switcher().LoadUI(pages.page(c.first));
        // Only the first page is shown synchronously; every further hop needs the event loop.
        EXPECT_EQ(pages.shown, QStringList{c.first}) << "the switch waits for the load to end";

        // In both cases the chain is cut after six loads: self repeats itself, ping and pong
        // alternate.
        ASSERT_TRUE(stopped.wait(2000)) << c.first;
        EXPECT_EQ(pages.shown, c.expected);
        EXPECT_TRUE(stopped.at(0).at(0).toString().startsWith(
            QString::fromUtf8(messages::PageLoadLoopStopped)));
        // The extra wait would catch a load still queued after the stop.
        QTest::qWait(50);
        EXPECT_EQ(pages.shown.size(), c.expected.size()) << "nothing loads after the stop";
    }
}

TEST(PageSwitcher, ASwitchOnLoadToAQuietPageEndsThereWithoutAMessage) {
    SwitchingPages pages;
    QSignalSpy stopped(&pages.runtime.switcher(), &PageSwitcher::statusMessage);
    pages.runtime.switcher().LoadUI(pages.page("hop"));
    QTest::qWait(50);
    EXPECT_EQ(pages.shown, (QStringList{QStringLiteral("hop"), QStringLiteral("rest")}));
    EXPECT_EQ(stopped.count(), 0);

    // A chain cut earlier does not count against later, separate switches.
    for (int i = 0; i < PageSwitcher::DefaultMaxChainedLoads + 2; ++i)
        pages.runtime.switcher().LoadUI(pages.page("hop"));
    QTest::qWait(50);
    EXPECT_EQ(stopped.count(), 0);
    EXPECT_EQ(pages.runtime.pages().CurrentUIPage(), pages.page("rest"));
}

} // namespace
