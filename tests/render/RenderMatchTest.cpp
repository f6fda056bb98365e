#include "runtime/PageLoader.h"
#include "runtime/PageSurface.h"
#include "workspace/PageEditor.h"

#include "TempFolder.h"

#include <QDir>
#include <QGraphicsScene>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The page as the player shows it, over black.
QImage playerPicture(const QString &projectRoot, const QString &page, QSize size) {
    QGraphicsScene scene;
    auto *area = new WorkAreaItem;
    scene.addItem(area);
    area->setSize(size);
    PageLoader loader(area);
    loader.setProjectRoot(projectRoot);
    loader.LoadUI(projectRoot + page);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    return image;
}

// How many pixels differ by more than a rounding step in any channel.
int differingPixels(const QImage &a, const QImage &b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) > 1 || qAbs(qGreen(p) - qGreen(q)) > 1 ||
                qAbs(qBlue(p) - qBlue(q)) > 1)
                ++count;
        }
    }
    return count;
}

class RenderMatch : public ::testing::TestWithParam<const char *> {};

TEST_P(RenderMatch, TheDesignerShowsThePageWithThePlayersPixels) {
    const QString page = QString::fromLatin1(GetParam());
    TempFolder project;
    std::filesystem::copy(TEST_FIXTURES_DIR "/render-match", project.path().toStdString(),
                          std::filesystem::copy_options::recursive);
    const QString root = project.path() + QDir::separator();

    studio::PageEditor editor;
    ASSERT_TRUE(editor.OpenPage(root, page));
    const QImage designed = editor.surface().render();
    const QImage played = playerPicture(root, page, designed.size());

    const int differing = differingPixels(designed, played);
    if (differing != 0) {
        designed.save(QDir::temp().filePath(page + QStringLiteral("-designer.png")));
        played.save(QDir::temp().filePath(page + QStringLiteral("-player.png")));
    }
    EXPECT_EQ(differing, 0) << "both pictures are in " << qPrintable(QDir::tempPath());
}

// A picture page with captions in every place, a turned image, a background
// image, glowing and one-sided rectangles and a switch; a page of colour.
INSTANTIATE_TEST_SUITE_P(Pages, RenderMatch, ::testing::Values("index.ui", "colour.ui"));

} // namespace
