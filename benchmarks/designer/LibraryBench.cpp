// Library packages of 500 objects using 200 pictures: the export of all of
// them into a package and its import into an empty page of another project,
// each measured without the commands' two pauses; and the picture export of
// a 1920 x 1080 rich rectangle with shadow and glow.
#include "project/PictureExport.h"
#include "workspace/LibraryCommands.h"
#include "workspace/ObjectAdder.h"
#include "workspace/PageEditor.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Objects outnumber Pictures, so i % Pictures reuses the pictures: buttons 0, 200 and 400 all show
// p0.png.
constexpr int Objects = 500;
constexpr int Pictures = 200;

QByteArray pageOf(const QByteArray &objects) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data><setting Width=\"1920\" "
           "Height=\"1080\"/>" +
           objects + "</data>";
}

// Buttons showing the pictures in turn, every fourth on a background and
// every other with a caption.
QByteArray buttons() {
    QByteArray xml;
    for (int i = 0; i < Objects; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Positions spread by multiplying and wrapping: button 20 gets X = 1940 % 1800 = 140 and Y
        // = 1060 % 1000 = 60.
        xml += "<Button Name=\"B" + n + "\" src=\"p" + QByteArray::number(i % Pictures) +
               ".png\" X=\"" + QByteArray::number((i * 97) % 1800) + "\" Y=\"" +
               QByteArray::number((i * 53) % 1000) + "\" type=\"1\">";
        if (i % 4 == 0)
            xml += "<BG src=\"p" + QByteArray::number((i + 1) % Pictures) + ".png\"/>";
        if (i % 2 == 0)
            xml += "<Label Text=\"Button " + n + "\" Size=\"14\" Pos=\"1\"/>";
        xml += "</Button>";
    }
    return xml;
}

// Opens no folders of its own, so the constructor makes the res folders with mkpath before any
// file goes in.
void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Two projects, one with the 500 buttons and their pictures, one empty,
// and the work folders of the commands.
class Projects {
public:
    Projects() {
        QDir().mkpath(m_dir.filePath(QStringLiteral("from/res")));
        QDir().mkpath(m_dir.filePath(QStringLiteral("to/res")));
        for (int i = 0; i < Pictures; ++i) {
            QImage picture(96, 64, QImage::Format_ARGB32);
            // Hues run from 0 up to 199 * 359 / 200 = 357 in integer steps of about 1.8, so each
            // of the 200 pictures gets a hue of its own.
            picture.fill(QColor::fromHsv(i * 359 / Pictures, 200, 200));
            picture.save(m_dir.filePath(QStringLiteral("from/res/p%1.png").arg(i)));
        }
        writeFile(m_dir.filePath(QStringLiteral("from/index.ui")), pageOf(buttons()));
        writeFile(m_dir.filePath(QStringLiteral("to/index.ui")), pageOf(QByteArray()));
    }
    // The path ends with a separator, so a file name can be appended to it directly, as the import
    // loop does with index.ui.
    QString path(const QString &name) const { return m_dir.filePath(name) + QDir::separator(); }
    QString package() const { return m_dir.filePath(QStringLiteral("lib.slib")); }

private:
    QTemporaryDir m_dir;
};

// The page's library commands without pauses, each run to its end.
class Commands {
public:
    // m_commands is built from m_editor and m_adder, which is only possible because they are
    // declared before it and so are constructed first.
    explicit Commands(const Projects &projects)
        : m_commands(m_editor, m_adder, projects.path(QStringLiteral("export_lib")),
                     projects.path(QStringLiteral("import_lib")), 0) {}

    void open(const QString &root) {
        // The same editor moves between the two projects, so any open one is closed before the
        // next page opens.
        if (m_editor.isOpen())
            m_editor.CloseProject();
        m_editor.OpenPage(root, QStringLiteral("index.ui"));
    }
    void exportAll(const QString &package) {
        // The callback ignores what it is given and returns the one package path, so every export
        // targets lib.slib.
        m_commands.exportAll([package](const QString &) { return package; });
        waitForEnd();
    }
    void importPackage(const QString &package) {
        m_commands.importPackage(package);
        waitForEnd();
    }
    // One fewer than the document's children; this is the number the import loop compares with
    // Objects.
    int objectCount() const { return m_editor.document().childCount() - 1; }

private:
    // The connection is made before isRunning is checked, and the loop runs only while the command
    // is still going: if it had already ended, finished would never come again and exec would not
    // return.
    void waitForEnd() {
        QEventLoop loop;
        QObject::connect(&m_commands, &studio::LibraryCommands::finished, &loop, &QEventLoop::quit);
        if (m_commands.isRunning())
            loop.exec();
    }

    studio::PageEditor m_editor;
    studio::ObjectAdder m_adder{m_editor};
    studio::LibraryCommands m_commands;
};

void ExportAllOf500ObjectsWith200Pictures(benchmark::State &state) {
    Projects projects;
    Commands commands(projects);
    commands.open(projects.path(QStringLiteral("from")));
    for (auto _ : state)
        commands.exportAll(projects.package());
    state.counters["target_ms"] = 1000;
}
BENCHMARK(ExportAllOf500ObjectsWith200Pictures)->Unit(benchmark::kMillisecond);

void ImportOf500ObjectsWith200Pictures(benchmark::State &state) {
    Projects projects;
    Commands commands(projects);
    commands.open(projects.path(QStringLiteral("from")));
    // One untimed export before the loop makes the package that every import reads.
    commands.exportAll(projects.package());
    for (auto _ : state) {
        state.PauseTiming();
        // Each import goes into an empty page of a project without pictures.
        writeFile(projects.path(QStringLiteral("to")) + QStringLiteral("index.ui"),
                  pageOf(QByteArray()));
        // The res folder is emptied and made again so each import starts without the pictures the
        // previous one copied.
        QDir(projects.path(QStringLiteral("to/res"))).removeRecursively();
        QDir().mkpath(projects.path(QStringLiteral("to/res")));
        commands.open(projects.path(QStringLiteral("to")));
        state.ResumeTiming();
        commands.importPackage(projects.package());
        state.PauseTiming();
        // The count is checked with the timer paused, so only importPackage itself is measured.
        if (commands.objectCount() != Objects)
            state.SkipWithError("the import did not add every object");
        // Going back to the source project, still untimed, leaves the editor as it was before the
        // loop.
        commands.open(projects.path(QStringLiteral("from")));
        state.ResumeTiming();
    }
    state.counters["target_ms"] = 1000;
}
BENCHMARK(ImportOf500ObjectsWith200Pictures)->Unit(benchmark::kMillisecond);

void PictureExport1920x1080WithShadowAndGlow(benchmark::State &state) {
    studio::picture::Sample sample;
    sample.look.size = QSizeF(1920, 1080);
    sample.look.radius = 40;
    sample.look.fillColour = 0xFF87CEFA;
    sample.look.gradientEnd = 0xFF1E90FF;
    draw::setGlow(sample.look, 20, 0xFF40E0D0, true);
    sample.look.glowSoftness = 0.7;
    sample.shadow.on = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(studio::picture::renderSample(sample));
    state.counters["target_ms"] = 300;
}
BENCHMARK(PictureExport1920x1080WithShadowAndGlow)->Unit(benchmark::kMillisecond);

} // namespace
