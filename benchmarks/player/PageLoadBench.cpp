// Loading, reloading, switching and drawing a page of 200 mixed objects, the
// first and the pooled load of pages of 500 and 2,000, and the memory that the
// pictures of 500 objects showing one file take.
#include "runtime/PageLoader.h"
#include "runtime/PageSurface.h"
#include "runtime/PictureCache.h"
#include "runtime/TmyImage.h"

#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <set>

namespace {

// Number of buttons in shared.ui, and the divisor of bytes_per_object.
constexpr int SharedPictureObjects = 500;

// Of every 20 objects: 6 pictures with captions, 5 texts, 4 rich rectangles
// (half of them glowing), 2 rich switches and 3 standard controls.
QByteArray mixedPage(int variant, int objects) {
    // Each group is a multiple of objects/20: 200 gives 10, so 60 buttons, 50 texts, 40
    // rectangles, 20 switches and 30 controls. A count that is not a multiple of 20 is rounded
    // down: 210 still makes 200.
    const int twentieth = objects / 20;
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data><setting src=\"bg.png\" "
                     "Width=\"1920\" Height=\"1080\" Stretch=\"False\" tag=\"1\"/>";
    // variant shifts only X, so a.ui and b.ui place the same objects differently: i = 1 sits at X
    // 97 in one and 110 in the other.
    auto at = [variant](int i) {
        return " X=\"" + QByteArray::number((i * 97 + variant * 13) % 1800) + "\" Y=\"" +
               QByteArray::number((i * 53) % 1000) + "\"";
    };
    // i runs on through all five loops, so every object gets its own position.
    int i = 0;
    // type cycles 1..4 and the caption's Pos cycles 0..4.
    for (int n = 0; n < 6 * twentieth; ++n, ++i)
        xml += "<Button src=\"b.png\" type=\"" + QByteArray::number(1 + n % 4) + "\"" + at(i) +
               "><Label Text=\"Button " + QByteArray::number(n) +
               "\" Size=\"14\" Color=\"-1\" Pos=\"" + QByteArray::number(n % 5) + "\"/></Button>";
    for (int n = 0; n < 5 * twentieth; ++n, ++i)
        xml += "<Label Text=\"Text " + QByteArray::number(n) + "\" Size=\"18\" Color=\"-1\"" +
               at(i) + "/>";
    for (int n = 0; n < 4 * twentieth; ++n, ++i)
        xml +=
            "<richRect Text=\"Rect\" Width=\"160\" Height=\"60\" Round=\"12\" Color=\"-14575885\""
            " Color2=\"-16777077\" Soft=\"" +
            QByteArray::number(n % 2 ? 20 : 0) + "\" Color4=\"-16711681\" type=\"0\"" + at(i) +
            "/>";
    for (int n = 0; n < 2 * twentieth; ++n, ++i)
        xml += "<richSwitch Text=\"On|Off\" Width=\"120\" Height=\"44\" Round=\"16\" "
               "Color=\"-8224126\" Color2=\"-13398017\" Color3=\"-1\"" +
               at(i) + "/>";
    // The standard controls cycle through the five kinds by n mod 5.
    const char *standard[] = {"OButton", "CheckBox", "Edit", "TrackBar", "ProgressBar"};
    for (int n = 0; n < 3 * twentieth; ++n, ++i)
        xml += QByteArray("<") + standard[n % 5] + " Text=\"c\" Width=\"120\" Height=\"30\"" +
               at(i) + "/>";
    return xml + "</data>";
}

// 40 buttons per row in 40-pixel steps: i = 41 sits at 40,40.
QByteArray onePicturePage() {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data><setting/>";
    for (int i = 0; i < SharedPictureObjects; ++i)
        xml += "<Button src=\"b.png\" X=\"" + QByteArray::number(i % 40 * 40) + "\" Y=\"" +
               QByteArray::number(i / 40 * 40) + "\"/>";
    return xml + "</data>";
}

// A temporary project with res/b.png (160x60), res/bg.png (1920x1080) and the pages a.ui, b.ui,
// mixed500.ui, mixed2000.ui and shared.ui.
class Project {
public:
    Project() {
        QDir().mkpath(m_dir.filePath(QStringLiteral("res")));
        QImage picture(160, 60, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        picture.save(m_dir.filePath(QStringLiteral("res/b.png")));
        QImage background(1920, 1080, QImage::Format_ARGB32);
        background.fill(Qt::darkBlue);
        background.save(m_dir.filePath(QStringLiteral("res/bg.png")));
        write(QStringLiteral("a.ui"), mixedPage(0, 200));
        write(QStringLiteral("b.ui"), mixedPage(1, 200));
        for (int objects : {500, 2000})
            write(QStringLiteral("mixed%1.ui").arg(objects), mixedPage(0, objects));
        write(QStringLiteral("shared.ui"), onePicturePage());
    }
    QString root() const { return m_dir.path() + QLatin1Char('/'); }
    QString page(const char *name) const { return root() + QLatin1String(name); }
    QString mixed(int objects) const { return root() + QStringLiteral("mixed%1.ui").arg(objects); }

private:
    void write(const QString &name, const QByteArray &xml) {
        QFile file(m_dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(xml);
    }
    QTemporaryDir m_dir;
};

// Built on first use and shared by every benchmark, so the files are written once and kept until
// the program ends.
const Project &project() {
    static const Project shared;
    return shared;
}

// Once added, the area is owned by the scene, which deletes it with the Surface.
struct Surface {
    QGraphicsScene scene;
    WorkAreaItem *area = new WorkAreaItem;
    PageLoader loader{area};
    Surface() {
        scene.addItem(area);
        area->setSize(QSizeF(1920, 1080));
        loader.setProjectRoot(project().root());
    }
};

// Each iteration times one load on a surface made for it. `prepare` runs
// before the surface is made and `inspect` sees it after the load, both
// outside the timing.
template <class Prepare, class Inspect>
void loadOnFreshSurfaces(benchmark::State &state, const char *page, Prepare prepare,
                         Inspect inspect) {
    // Building and destroying the surface, prepare and inspect all run with timing paused; only
    // LoadUI is measured.
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        auto surface = std::make_unique<Surface>();
        state.ResumeTiming();
        surface->loader.LoadUI(project().page(page));
        state.PauseTiming();
        inspect(*surface);
        surface.reset();
        state.ResumeTiming();
    }
}

// The picture cache is left as earlier loads left it; the variant below clears it before each
// load.
void FirstLoad(benchmark::State &state) {
    loadOnFreshSurfaces(
        state, "a.ui", [] {}, [](const Surface &) {});
}

// As above, but every load decodes its pictures again, as the very first
// page of the program does.
void FirstLoadColdPictures(benchmark::State &state) {
    loadOnFreshSurfaces(
        state, "a.ui", [] { PictureCache::shared().clear(); }, [](const Surface &) {});
}

// The bytes of distinct picture buffers behind the page's objects: pictures
// that share their pixels count once.
qint64 decodedPictureBytes(const ObjectPool &pool) {
    // Equal cacheKey values mark QImages that share pixel data, so a buffer reached by many
    // objects is added once; if all 500 share one, the total is one picture's size.
    std::set<qint64> seen;
    qint64 bytes = 0;
    for (QGraphicsObject *object : pool.AllObjects()) {
        const auto *image = qobject_cast<const TmyImage *>(object);
        // Objects that are not TmyImage give a null cast and are skipped, as are empty pictures.
        if (image && !image->picture().isNull() && seen.insert(image->picture().cacheKey()).second)
            bytes += image->picture().sizeInBytes();
    }
    return bytes;
}

// The counters report the bytes seen after the last iteration's load.
void PicturesOf500ObjectsWithOneFile(benchmark::State &state) {
    qint64 bytes = 0;
    loadOnFreshSurfaces(
        state, "shared.ui", [] {},
        [&](Surface &surface) { bytes = decodedPictureBytes(surface.loader.pool()); });
    state.counters["picture_bytes"] = double(bytes);
    state.counters["bytes_per_object"] = double(bytes) / SharedPictureObjects;
}

// The untimed first load means every timed call reloads onto a surface already holding the same
// page.
void PooledReload(benchmark::State &state) {
    Surface surface;
    surface.loader.LoadUI(project().page("a.ui"));
    for (auto _ : state)
        surface.loader.LoadUI(project().page("a.ui"));
}

// Both pages are loaded once untimed, then the timed loads alternate a, b, a, b.
void SwitchBetweenTwoPages(benchmark::State &state) {
    Surface surface;
    surface.loader.LoadUI(project().page("a.ui"));
    surface.loader.LoadUI(project().page("b.ui"));
    bool second = false;
    for (auto _ : state) {
        surface.loader.LoadUI(project().page(second ? "b.ui" : "a.ui"));
        second = !second;
    }
}

// The painter is made and ended each iteration, so each frame is finished inside the timing; the
// frame is drawn over without clearing.
void RenderFrame1920x1080(benchmark::State &state) {
    Surface surface;
    surface.loader.LoadUI(project().page("a.ui"));
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&frame);
        surface.scene.render(&painter, QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1080));
    }
}

// Pages of 500 and 2,000 objects: loaded onto a fresh surface with every
// picture decoded anew, and loaded again over themselves.
void FirstLoadColdPicturesOfMany(benchmark::State &state) {
    // 500 or 2000, from the Arg values registered below.
    const int objects = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        PictureCache::shared().clear();
        auto surface = std::make_unique<Surface>();
        state.ResumeTiming();
        surface->loader.LoadUI(project().mixed(objects));
        state.PauseTiming();
        surface.reset();
        state.ResumeTiming();
    }
    // A target is reported only for the 2,000-object page.
    if (objects == 2000)
        state.counters["target_ms"] = 40;
}

void PooledReloadOfMany(benchmark::State &state) {
    const int objects = int(state.range(0));
    Surface surface;
    surface.loader.LoadUI(project().mixed(objects));
    for (auto _ : state)
        surface.loader.LoadUI(project().mixed(objects));
    // 15 ms for 2,000 objects, 4 ms for 500.
    state.counters["target_ms"] = objects == 2000 ? 15 : 4;
}

BENCHMARK(FirstLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstLoadColdPicturesOfMany)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(PooledReloadOfMany)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstLoadColdPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(PicturesOf500ObjectsWithOneFile)->Unit(benchmark::kMillisecond);
BENCHMARK(PooledReload)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchBetweenTwoPages)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderFrame1920x1080)->Unit(benchmark::kMillisecond);

} // namespace
