/*
 * Draws each page of the render-match fixture folder and of the demo project twice: once in the
 * designer's PageEditor, and once as the player loads it into a scene. The two pictures must agree
 * within one step per colour channel. Each page is drawn from a scratch copy of its folder, and on
 * a mismatch both pictures are saved as PNGs in the working folder.
 */
#include "runtime/PageLoader.h"
#include "runtime/PageSurface.h"
#include "workspace/PageEditor.h"

#include "TempFolder.h"

#include <QDir>
#include <QGraphicsScene>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The page as the player shows it, over black.
QImage playerPicture(const QString &projectRoot, const QString &page, QSize size) {
    // The scene owns the area once it is added, and both live only for this call.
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
    // Source and target rectangles both start at the origin with the page size, so one scene unit
    // is one pixel.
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

// One page of a project folder, drawn from a scratch copy of the folder.
struct PageCase {
    std::string folder;
    std::string page;
};

// Lets gtest print a case as folder/page.
void PrintTo(const PageCase &pageCase, std::ostream *out) {
    *out << pageCase.folder << '/' << pageCase.page;
}

// Every page of the folder, in name order.
std::vector<PageCase> pagesOf(const std::string &folder) {
    std::vector<PageCase> cases;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".ui")
            cases.push_back(PageCase{folder, entry.path().filename().string()});
    }
    // Sorted by page, so the order of the cases does not follow the file system's listing.
    std::sort(cases.begin(), cases.end(),
              [](const PageCase &a, const PageCase &b) { return a.page < b.page; });
    return cases;
}

std::vector<PageCase> allPages() {
    std::vector<PageCase> cases = pagesOf(TEST_FIXTURES_DIR "/render-match");
    const std::vector<PageCase> demo = pagesOf(DEMO_PROJECT_DIR);
    cases.insert(cases.end(), demo.begin(), demo.end());
    return cases;
}

// "demo_page2" for the demo's page2.ui: stable, and says which page differs.
std::string caseName(const PageCase &pageCase) {
    const std::string project = std::filesystem::path(pageCase.folder).filename().string();
    std::string name = (project == "render-match" ? std::string("fixture") : project) + "_" +
                       std::filesystem::path(pageCase.page).stem().string();
    // Test names may hold only letters, digits and underscores, so "render-match" becomes fixture
    // and every other character becomes _; my-page.ui in a folder demo gives demo_my_page.
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

class RenderMatch : public ::testing::TestWithParam<PageCase> {};

TEST_P(RenderMatch, TheDesignerShowsThePageWithThePlayersPixels) {
    const QString page = QString::fromStdString(GetParam().page);
    TempFolder project;
    // Copied recursively, so whatever opening or loading writes never touches the fixture.
    std::filesystem::copy(GetParam().folder, project.path().toStdString(),
                          std::filesystem::copy_options::recursive);
    const QString root = project.path() + QDir::separator();

    studio::PageEditor editor;
    ASSERT_TRUE(editor.OpenPage(root, page));
    const QImage designed = editor.surface().render();
    // The player draws at the designer picture's size, so differingPixels compares like with like.
    const QImage played = playerPicture(root, page, designed.size());

    const int differing = differingPixels(designed, played);
    // The temporary folder goes with the run: the pictures of a mismatch stay
    // in the folder the test ran in.
    if (differing != 0) {
        const QString stem = QDir::current().filePath(QString::fromStdString(caseName(GetParam())));
        designed.save(stem + QStringLiteral("-designer.png"));
        played.save(stem + QStringLiteral("-player.png"));
    }
    EXPECT_EQ(differing, 0) << "both pictures are in " << qPrintable(QDir::currentPath());
}

INSTANTIATE_TEST_SUITE_P(Pages, RenderMatch, ::testing::ValuesIn(allPages()),
                         [](const auto &info) { return caseName(info.param); });

} // namespace
