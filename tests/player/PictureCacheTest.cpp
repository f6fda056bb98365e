/*
 * Tests PictureCache and the objects that draw their pictures from it. The fixture writes
 * solid-colour pictures into a temporary folder and can rewrite one with a later modification
 * time. Tests check that a file is decoded once and its pixels shared, that a changed time or an
 * eviction causes a new decode, and that a byte bound is kept by dropping the least recently used
 * picture. Others check that cutting one TmyImage's picture leaves the shared pixels alone, that
 * one slow decode does not hold up handing out kept pictures, and that PagePictures and PageLoader
 * read through the shared cache.
 */
#include "runtime/PictureCache.h"
#include "runtime/ImageButtons.h"
#include "runtime/PageLoader.h"
#include "runtime/PagePictures.h"
#include "runtime/PageSurface.h"
#include "runtime/TmyImage.h"

#include "Fixture.h"
#include "TempFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

namespace {

class PictureCacheTest : public ::testing::Test {
protected:
    // The format is taken from the file name's suffix, and the full path is returned for the cache
    // calls.
    QString picture(const QString &name, QSize size, QColor colour) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = folder.path(name);
        image.save(path);
        return path;
    }

    // A file written again within the clock's resolution must still count
    // as changed: its time is moved on explicitly.
    void rewrite(const QString &path, QColor colour, int secondsLater) {
        // The old time is read before writing so the new time is set relative to it, not to
        // whatever the write leaves.
        const QDateTime before = QFileInfo(path).lastModified();
        // Keeps the picture's size so only the colour changes; picture() wants a name relative to
        // the folder.
        picture(QDir(folder.path()).relativeFilePath(path), QImage(path).size(), colour);
        QFile file(path);
        // setFileTime applies only to an open file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(before.addSecs(secondsLater), QFileDevice::FileModificationTime));
    }

    // Four bytes per pixel as in 32-bit ARGB: 40 by 40 gives 6400 bytes.
    static qint64 bytesOf(QSize size) { return qint64(size.width()) * size.height() * 4; }

    TempFolder folder;
};

TEST_F(PictureCacheTest, OneFileIsDecodedOnceAndItsPixelsShared) {
    PictureCache cache;
    const QString path = picture(QStringLiteral("a.png"), QSize(20, 10), Qt::red);
    const QImage first = cache.picture(path);
    const QImage second = cache.picture(path);
    EXPECT_EQ(cache.decodeCount(), 1);
    // Equal bit pointers show both copies share one pixel buffer, not merely equal pixels.
    EXPECT_EQ(first.constBits(), second.constBits());
    // Although the file was saved as plain ARGB32, the cache hands out the premultiplied format.
    EXPECT_EQ(first.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(first.pixelColor(5, 5), QColor(Qt::red));
}

TEST_F(PictureCacheTest, AChangedModificationTimeDecodesTheFileAgain) {
    PictureCache cache;
    const QString path = picture(QStringLiteral("a.png"), QSize(20, 10), Qt::red);
    const QImage before = cache.picture(path);
    rewrite(path, Qt::blue, 5);
    const QImage after = cache.picture(path);
    EXPECT_EQ(cache.decodeCount(), 2);
    EXPECT_EQ(after.pixelColor(5, 5), QColor(Qt::blue));
    // The picture handed out before the rewrite keeps its red pixels.
    EXPECT_EQ(before.pixelColor(5, 5), QColor(Qt::red));
    // The new decode replaces the entry for this path instead of adding a second one.
    EXPECT_EQ(cache.count(), 1);
}

TEST_F(PictureCacheTest, AnUnreadableFileGivesANullPictureAndIsNotKept) {
    PictureCache cache;
    const QString path = folder.write(QStringLiteral("broken.png"), "not a picture");
    EXPECT_TRUE(cache.picture(path).isNull());
    EXPECT_TRUE(cache.picture(folder.path(QStringLiteral("missing.png"))).isNull());
    // Neither a bad file nor a missing one leaves an entry.
    EXPECT_EQ(cache.count(), 0);
}

TEST_F(PictureCacheTest, BeyondTheBoundTheLeastRecentlyUsedPictureGoes) {
    const QSize size(40, 40);
    // Room for exactly two 40 by 40 pictures, 12800 bytes.
    PictureCache cache(2 * bytesOf(size));
    const QString a = picture(QStringLiteral("a.png"), size, Qt::red);
    const QString b = picture(QStringLiteral("b.png"), size, Qt::green);
    const QString c = picture(QStringLiteral("c.png"), size, Qt::blue);
    cache.picture(a);
    cache.picture(b);
    cache.picture(a);
    // Using a again before c makes b the least recently used, so adding c pushes out b.
    cache.picture(c);
    EXPECT_EQ(cache.count(), 2);
    EXPECT_LE(cache.cachedBytes(), cache.boundBytes());
    EXPECT_EQ(cache.decodeCount(), 3);

    cache.picture(a);
    EXPECT_EQ(cache.decodeCount(), 3) << "a was used more recently than b";
    cache.picture(b);
    EXPECT_EQ(cache.decodeCount(), 4) << "b was the one to go";
}

TEST_F(PictureCacheTest, APictureLargerThanTheBoundIsHandedOutButNotKept) {
    // The bound is 400 bytes; the 20 by 20 picture needs 1600.
    PictureCache cache(bytesOf(QSize(10, 10)));
    const QString path = picture(QStringLiteral("big.png"), QSize(20, 20), Qt::red);
    EXPECT_FALSE(cache.picture(path).isNull());
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(cache.cachedBytes(), 0);
}

TEST_F(PictureCacheTest, ObjectsShowingOneFileShareOneDecodedPicture) {
    const QString path = picture(QStringLiteral("shared.png"), QSize(30, 30), Qt::red);
    // The shared cache outlives each test, so decodes are counted as a difference from here.
    const int decodes = PictureCache::shared().decodeCount();
    TmyImage first;
    TmyImage second;
    ASSERT_TRUE(first.loadPicture(path));
    ASSERT_TRUE(second.loadPicture(path));
    EXPECT_EQ(PictureCache::shared().decodeCount(), decodes + 1);
    EXPECT_EQ(first.picture().constBits(), second.picture().constBits());
}

TEST_F(PictureCacheTest, CuttingAwayOneObjectsPictureLeavesTheOthersAndTheCachedIntact) {
    const QString path = picture(QStringLiteral("level.png"), QSize(40, 40), Qt::red);
    TmyImage level;
    TmyImage knobBackground;
    TmyImage untouched;
    for (TmyImage *image : {&level, &knobBackground, &untouched}) {
        ASSERT_TRUE(image->loadPicture(path));
        image->setSize(QSizeF(40, 20));
    }

    ShowImgPart(&level, 25, 3);
    // Both calls alter the object's own picture; the checks below show the shared and sibling
    // copies are unaffected.
    IMGAngleMoveCutBg(&knobBackground, 180);

    // The pixel at (35, 5) is expected to be fully transparent after the cut.
    EXPECT_EQ(level.picture().pixelColor(35, 5).alpha(), 0);
    EXPECT_NE(knobBackground.picture(), untouched.picture());
    // Pixels on both sides stay red in the untouched object and in the cache, so the cuts worked
    // on copies.
    for (const QImage &intact : {untouched.picture(), PictureCache::shared().picture(path)}) {
        EXPECT_EQ(intact.pixelColor(35, 5), QColor(Qt::red));
        EXPECT_EQ(intact.pixelColor(5, 35), QColor(Qt::red));
    }
}

// A picture file that a test hands over when it chooses: whoever reads it
// waits until the test writes it. The picture is encoded beforehand, as a
// reader probing the file holds Qt's picture format lock while it waits.
class PictureOnAPipe {
public:
    PictureOnAPipe(const QString &path, QColor colour) : m_path(path) {
        // A named pipe: opening it to read blocks until a writer opens it, and reads block until
        // data is written.
        m_made = mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        QImage image(QSize(8, 8), QImage::Format_ARGB32);
        image.fill(colour);
        QBuffer buffer(&m_png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    bool made() const { return m_made; }
    // Returns once a reader has opened the file, so it is reading when
    // the picture is written.
    bool waitForReader() {
        m_writer.setFileName(m_path);
        // Opening a pipe for writing blocks until a reader has it open.
        return m_writer.open(QIODevice::WriteOnly);
    }
    void write() {
        m_writer.write(m_png);
        // Closing gives the reader end of file, so its decode can finish.
        m_writer.close();
    }

private:
    QString m_path;
    QByteArray m_png;
    QFile m_writer;
    bool m_made = false;
};

TEST_F(PictureCacheTest, AKeptPictureIsHandedOutWhileAnotherFileDecodes) {
    PictureCache cache;
    const QString kept = picture(QStringLiteral("kept.png"), QSize(20, 10), Qt::red);
    cache.picture(kept);
    PictureOnAPipe slow(folder.path(QStringLiteral("slow.png")), Qt::blue);
    ASSERT_TRUE(slow.made());

    QImage decoded;
    // This decode blocks on its thread until write() is called.
    std::thread decoding([&] { decoded = cache.picture(folder.path(QStringLiteral("slow.png"))); });
    const bool reading = slow.waitForReader();
    EXPECT_TRUE(reading);
    // The test would hang here if handing out a kept picture had to wait for the decode in
    // progress.
    EXPECT_EQ(cache.picture(kept).pixelColor(5, 5), QColor(Qt::red));
    // The count already includes the unfinished decode of slow.png.
    EXPECT_EQ(cache.decodeCount(), 2);
    slow.write();
    decoding.join();
    EXPECT_EQ(decoded.pixelColor(5, 5), QColor(Qt::blue));
}

TEST_F(PictureCacheTest, APictureDecodedAheadIsTheOneHandedOutAndItsFileIsReadOnce) {
    const QString path = picture(QStringLiteral("ahead.png"), QSize(30, 20), Qt::green);
    const QString missing = folder.path(QStringLiteral("missing.png"));
    // Cleared so the path cannot already be cached from an earlier test.
    PictureCache::shared().clear();
    const int decodes = PictureCache::shared().decodeCount();
    PagePictures pictures;
    pictures.decodeAhead(path);
    pictures.decodeAhead(path);
    // Two requests for one path and one for a missing file: the file is decoded once and the
    // missing one never yields a picture.
    pictures.decodeAhead(missing);
    const QImage first = pictures.picture(path);
    EXPECT_EQ(first.pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(pictures.picture(path).constBits(), first.constBits());
    EXPECT_EQ(PictureCache::shared().decodeCount(), decodes + 1);
    EXPECT_FALSE(pictures.exists(missing));
    EXPECT_TRUE(pictures.picture(missing).isNull());
}

// What becomes of a page's picture file between two loads of the page.
struct DiskChange {
    const char *what;
    bool removed;
};

TEST_F(PictureCacheTest, TheNextLoadShowsAPictureFileAsItIsOnDiskThen) {
    for (const DiskChange c :
         {DiskChange{"rewritten in blue", false}, DiskChange{"removed", true}}) {
        // Each case recreates the picture and page, then loads the page with a fresh loader; the
        // page shows res/b.png in IMG_1 and IMG_2.
        QDir().mkpath(folder.path(QStringLiteral("res")));
        const QString file = picture(QStringLiteral("res/b.png"), QSize(16, 16), Qt::red);
        const QString page = folder.write(
            QStringLiteral("p.ui"), fixture(QStringLiteral("picture-cache/two-of-one-file.ui")));
        QGraphicsScene scene;
        auto *area = new WorkAreaItem;
        scene.addItem(area);
        PageLoader loader(area);
        loader.setProjectRoot(folder.path() + QLatin1Char('/'));
        loader.LoadUI(page);

        if (c.removed)
            ASSERT_TRUE(QFile::remove(file));
        else
            rewrite(file, Qt::blue, 5);
        loader.LoadUI(page);

        for (const char *name : {"IMG_1", "IMG_2"}) {
            const auto *image = qobject_cast<TmyImage *>(loader.pool().find(QLatin1String(name)));
            ASSERT_TRUE(image) << c.what;
            // A removed file hides both objects and a rewritten one shows its new colour, so the
            // second load does not reuse the first load's picture.
            EXPECT_EQ(image->isVisible(), !c.removed) << c.what << " " << name;
            if (!c.removed) {
                EXPECT_EQ(image->picture().pixelColor(5, 5), QColor(Qt::blue)) << c.what;
            }
        }
    }
}

TEST_F(PictureCacheTest, PagesShareDecodedPicturesAcrossObjectsAndLoads) {
    QDir().mkpath(folder.path(QStringLiteral("res")));
    picture(QStringLiteral("res/b.png"), QSize(16, 16), Qt::red);
    const QString page = folder.write(QStringLiteral("p.ui"),
                                      fixture(QStringLiteral("picture-cache/two-of-one-file.ui")));
    QGraphicsScene scene;
    auto *area = new WorkAreaItem;
    scene.addItem(area);
    PageLoader loader(area);
    loader.setProjectRoot(folder.path() + QLatin1Char('/'));

    const int decodes = PictureCache::shared().decodeCount();
    loader.LoadUI(page);
    loader.LoadUI(page);
    // Two objects over two loads of the page, yet a single decode.
    EXPECT_EQ(PictureCache::shared().decodeCount(), decodes + 1);
    const auto *first = qobject_cast<TmyImage *>(loader.pool().find(QStringLiteral("IMG_1")));
    const auto *second = qobject_cast<TmyImage *>(loader.pool().find(QStringLiteral("IMG_2")));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->picture().constBits(), second->picture().constBits());
}

} // namespace
