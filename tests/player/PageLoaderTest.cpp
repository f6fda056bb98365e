/*
 * Checks PageLoader against pages written into a temporary folder. A good page emits pageLoaded
 * once and exposes its settings and parsed document. A missing page is reported in one of two
 * ways, depending on whether it is the entry page. An unparseable page leaves the previously
 * loaded document in place. Each test builds its own Surface, so the loader draws onto a
 * WorkAreaItem that already sits in a scene, and observes the loader only through its signals and
 * getters.
 */
#include "runtime/PageLoader.h"
#include "runtime/Messages.h"
#include "runtime/PageSurface.h"

#include "Fixture.h"
#include "TempFolder.h"

#include <QGraphicsScene>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A page surface on a scene of its own, as the window has it.
struct Surface {
    QGraphicsScene scene;
    // Once added to the scene the item belongs to it and is deleted with it, which is why this is
    // a bare pointer; the scene is declared first so it exists when the constructor adds the item.
    WorkAreaItem *area = new WorkAreaItem;
    Surface() { scene.addItem(area); }
};

// The expected values below (width 1280, the host, tag 3, three children and the Task of object 2)
// are what this shared fixture holds.
const QByteArray TwoObjectPage = fixture(QStringLiteral("page-loader/two-objects.ui"));

TEST(PageLoader, ReadsTheSettingsAndKeepsTheDocumentForActions) {
    TempFolder dir;
    Surface surface;
    PageLoader loader(surface.area);
    QSignalSpy loaded(&loader, &PageLoader::pageLoaded);
    loader.LoadUI(dir.write(QStringLiteral("index.ui"), TwoObjectPage));

    // The spy is checked right after LoadUI with no event loop run, so the load and its signal
    // complete within the call.
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_EQ(loader.settings().width, 1280);
    EXPECT_EQ(loader.settings().host, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(loader.settings().tag, 3);
    EXPECT_EQ(loader.MainXML1().childCount(), 3);
    EXPECT_EQ(loader.GetValueFromXML(2, "Task"), QStringLiteral("lamp.tsk"));

    loader.setClosing(true);
    // With closing set, GetValueFromXML answers with an empty string although the document itself
    // is unchanged.
    EXPECT_EQ(loader.GetValueFromXML(2, "Task"), QString());
}

TEST(PageLoader, RemembersThePreviousPageAlsoWhenTheNewOneIsMissing) {
    TempFolder dir;
    Surface surface;
    PageLoader loader(surface.area);
    const QString first = dir.write(QStringLiteral("a.ui"), TwoObjectPage);
    const QString second = dir.path(QStringLiteral("missing.ui"));
    loader.LoadUI(first);
    loader.LoadUI(second);
    EXPECT_EQ(loader.LastUIPage(), first);
    // The second load fails, yet the current page names the missing file and the previous page
    // names the first one.
    EXPECT_EQ(loader.CurrentUIPage(), second);
}

TEST(PageLoader, AMissingEntryPageAsksForTheSettingsPanel) {
    TempFolder dir;
    Surface surface;
    PageLoader loader(surface.area);
    QSignalSpy missing(&loader, &PageLoader::entryPageMissing);
    QSignalSpy message(&loader, &PageLoader::statusMessage);
    loader.LoadUI(dir.path(QStringLiteral("index.ui")));
    // Only index.ui is treated as the entry page: its absence raises entryPageMissing instead of a
    // status message.
    EXPECT_EQ(missing.count(), 1);
    EXPECT_EQ(message.count(), 0);
}

TEST(PageLoader, AnyOtherMissingPageIsReportedWithoutCountdown) {
    TempFolder dir;
    Surface surface;
    PageLoader loader(surface.area);
    QSignalSpy missing(&loader, &PageLoader::entryPageMissing);
    QSignalSpy message(&loader, &PageLoader::statusMessage);
    loader.LoadUI(dir.path(QStringLiteral("page2.ui")));
    EXPECT_EQ(missing.count(), 0);
    ASSERT_EQ(message.count(), 1);
    EXPECT_EQ(message.at(0).at(0).toString(), QString::fromUtf8(messages::PageNotFound));
    // The second argument is 0, which the test name reads as a message without countdown.
    EXPECT_EQ(message.at(0).at(1).toInt(), 0);
}

TEST(PageLoader, ABrokenPageIsReportedByNameAndTheShownPageStays) {
    // Empty content, text that is not XML, an unclosed element and a bare declaration; each runs
    // against a fresh loader that first shows the good page.
    const QByteArray brokenFiles[] = {"", "not xml at all", "<data><setting></data>",
                                      "<?xml version=\"1.0\"?>"};
    for (const QByteArray &broken : brokenFiles) {
        TempFolder dir;
        Surface surface;
        PageLoader loader(surface.area);
        loader.LoadUI(dir.write(QStringLiteral("index.ui"), TwoObjectPage));
        // The spies are made after the good load, so they count only the broken one.
        QSignalSpy message(&loader, &PageLoader::statusMessage);
        QSignalSpy loaded(&loader, &PageLoader::pageLoaded);
        loader.LoadUI(dir.write(QStringLiteral("broken.ui"), broken));

        EXPECT_EQ(loaded.count(), 0) << broken.constData();
        ASSERT_EQ(message.count(), 1) << broken.constData();
        EXPECT_TRUE(message.at(0).at(0).toString().contains(QStringLiteral("broken.ui")));
        // The good page's document still answers action lookups after the failed load.
        EXPECT_EQ(loader.GetValueFromXML(2, "Task"), QStringLiteral("lamp.tsk"));
    }
}

} // namespace
