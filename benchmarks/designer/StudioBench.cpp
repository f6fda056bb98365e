// Opening a page of 500 mixed objects onto the design surface, the save
// command on it (page file, thumbnail, reload), dragging 50 of its objects
// (frame tracking and repaint per mouse move), 100 undo steps, and on a page
// of 2,000 objects the undo of a move of 500.
#include "workspace/DesignView.h"
#include "workspace/PageEditor.h"
#include "workspace/SurfaceItems.h"
#include "workspace/WorkAreaEditor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 500 objects a share: 150 pictures with captions, 125 texts, 100 rich
// rectangles (half of them glowing), 50 rich switches and 75 standard controls.
QByteArray mixedPage(int shares) {
    // count is written as one more than the number of objects: 501 for one share, 2,001 for four.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data><setting src=\"bg.png\" "
                     "Width=\"1920\" Height=\"1080\" count=\"" +
                     QByteArray::number(500 * shares + 1) + "\" tag=\"1\"/>";
    // The index i keeps counting across shares, so the second share starts at i = 500 and its
    // objects land elsewhere: i = 500 gives X = 48500 % 1800 = 1700, Y = 26500 % 1000 = 500.
    auto at = [](int i) {
        return " X=\"" + QByteArray::number((i * 97) % 1800) + "\" Y=\"" +
               QByteArray::number((i * 53) % 1000) + "\"";
    };
    int i = 0;
    for (int share = 0; share < shares; ++share) {
        // Button types cycle 1 to 4 and caption Pos cycles 0 to 4.
        for (int n = 0; n < 150; ++n, ++i)
            xml += "<Button src=\"b.png\" type=\"" + QByteArray::number(1 + n % 4) + "\"" + at(i) +
                   "><Label Text=\"Button " + QByteArray::number(n) +
                   "\" Size=\"14\" Color=\"-1\" Pos=\"" + QByteArray::number(n % 5) +
                   "\"/></Button>";
        for (int n = 0; n < 125; ++n, ++i)
            xml += "<Label Text=\"Text " + QByteArray::number(n) + "\" Size=\"18\" Color=\"-1\"" +
                   at(i) + "/>";
        // Soft is 20 on odd n and 0 on even n, which makes the glowing half.
        for (int n = 0; n < 100; ++n, ++i)
            xml += "<richRect Text=\"Rect\" Width=\"160\" Height=\"60\" Round=\"12\" "
                   "Color=\"-14575885\" Color2=\"-16777077\" Soft=\"" +
                   QByteArray::number(n % 2 ? 20 : 0) + "\" Color4=\"-16711681\" type=\"0\"" +
                   at(i) + "/>";
        for (int n = 0; n < 50; ++n, ++i)
            xml += "<richSwitch Text=\"On|Off\" Width=\"120\" Height=\"44\" Round=\"16\" "
                   "Color=\"-8224126\" Color2=\"-13398017\" Color3=\"-1\"" +
                   at(i) + "/>";
        // The five kinds cycle with n % 5, so each appears 15 times among the 75.
        const char *standard[] = {"OButton", "CheckBox", "Edit", "TrackBar", "ProgressBar"};
        for (int n = 0; n < 75; ++n, ++i)
            xml += QByteArray("<") + standard[n % 5] + " Text=\"c\" Width=\"120\" Height=\"30\"" +
                   at(i) + "/>";
    }
    return xml + "</data>";
}

class Project {
public:
    // One share is 500 objects; the benchmarks for 2,000 pass 4.
    explicit Project(int shares = 1) {
        QDir().mkpath(m_dir.filePath(QStringLiteral("res")));
        QImage picture(160, 60, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        picture.save(m_dir.filePath(QStringLiteral("res/b.png")));
        QImage background(1920, 1080, QImage::Format_ARGB32);
        background.fill(Qt::darkBlue);
        background.save(m_dir.filePath(QStringLiteral("res/bg.png")));
        QFile page(m_dir.filePath(QStringLiteral("index.ui")));
        page.open(QIODevice::WriteOnly);
        page.write(mixedPage(shares));
    }
    // The root ends with a separator because OpenPage takes the folder and the file name apart.
    QString root() const { return m_dir.path() + QDir::separator(); }

private:
    QTemporaryDir m_dir;
};

void OpenPageOf500Objects(benchmark::State &state) {
    Project project;
    studio::PageEditor editor;
    for (auto _ : state) {
        // The same editor reopens the same page on every iteration.
        editor.OpenPage(project.root(), QStringLiteral("index.ui"));
        benchmark::DoNotOptimize(editor.surface().objects().size());
    }
}
BENCHMARK(OpenPageOf500Objects)->Unit(benchmark::kMillisecond);

void SaveOf500Objects(benchmark::State &state) {
    Project project;
    studio::PageEditor editor;
    editor.OpenPage(project.root(), QStringLiteral("index.ui"));
    for (auto _ : state) {
        editor.save();
        benchmark::DoNotOptimize(editor.surface().objects().size());
    }
}
BENCHMARK(SaveOf500Objects)->Unit(benchmark::kMillisecond);

// The first objects of the page, marked, the first selected.
void mark(studio::PageEditor &editor, studio::WorkAreaEditor &workArea, int count) {
    int marked = 0;
    for (QGraphicsItem *item : editor.surface().MainWorkArea()->childItems()) {
        QGraphicsObject *object = item->toGraphicsObject();
        // Items that are not graphics objects, or whose tag is below 1, are skipped; once count is
        // reached the loop keeps walking but marks nothing more.
        if (!object || studio::itemTag(object) < 1 || marked == count)
            continue;
        // The first selection is made with no modifier and every later one with Shift, so the
        // marks add up rather than replace each other.
        workArea.select(object, marked == 0 ? Qt::NoModifier : Qt::ShiftModifier);
        ++marked;
    }
}

void DragFiftyOfFiveHundredPerMouseMove(benchmark::State &state) {
    Project project;
    studio::PageEditor editor;
    studio::WorkAreaEditor workArea(editor);
    editor.OpenPage(project.root(), QStringLiteral("index.ui"));
    studio::DesignView view(&editor.surface().scene(), workArea.frame(),
                            editor.surface().MainWorkArea());
    view.resize(1280, 720);
    mark(editor, workArea, 50);
    // The whole visible page is painted on every move, as a worst case.
    QImage screen(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // The press lands on the centre of the frame around the marked objects, and every drag point
    // is taken relative to it.
    const QPointF start = workArea.frame().frameRect().center();
    workArea.frame().press(start);
    int step = 0;
    for (auto _ : state) {
        ++step;
        // Offsets are step % 200 across and (step / 2) % 100 down, so step 3 drags to start + (3,
        // 1) and no two neighbouring moves repeat.
        workArea.frame().drag(start + QPointF(step % 200, (step / 2) % 100));
        view.viewport()->render(&screen);
    }
    // The release after the loop ends the drag that was pressed before it.
    workArea.frame().release();
}
BENCHMARK(DragFiftyOfFiveHundredPerMouseMove)->Unit(benchmark::kMillisecond);

// A clock a second further on at each look: every nudge is a step of its own.
studio::WorkAreaEditor::Clock slowHand() {
    // The count lives in the lambda's mutable capture: the first look returns 1000, the next 2000,
    // and so on.
    return [seconds = qint64(0)]() mutable { return ++seconds * 1000; };
}

void HundredUndoSteps(benchmark::State &state) {
    Project project;
    studio::PageEditor editor;
    studio::WorkAreaEditor workArea(editor, nullptr, slowHand());
    editor.OpenPage(project.root(), QStringLiteral("index.ui"));
    mark(editor, workArea, 50);
    // A hundred one-pixel nudges of the 50 marked objects fill the stack with 100 steps before
    // timing starts.
    for (int i = 0; i < 100; ++i)
        workArea.nudge(1, 0);
    QUndoStack &stack = editor.edits().undoStack();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            stack.undo();
        state.PauseTiming();
        // The redos run untimed and put the stack back at its top, so every iteration undoes the
        // same 100 steps.
        for (int i = 0; i < 100; ++i)
            stack.redo();
        state.ResumeTiming();
    }
}
BENCHMARK(HundredUndoSteps)->Unit(benchmark::kMillisecond);

} // namespace

void UndoMoveOf500OnAPageOf2000(benchmark::State &state) {
    Project project(4);
    studio::PageEditor editor;
    studio::WorkAreaEditor workArea(editor, nullptr, slowHand());
    editor.OpenPage(project.root(), QStringLiteral("index.ui"));
    mark(editor, workArea, 500);
    // A single nudge of ten pixels moves all 500 marked objects as one undo step.
    workArea.nudge(10, 0);
    QUndoStack &stack = editor.edits().undoStack();
    for (auto _ : state) {
        stack.undo();
        state.PauseTiming();
        // The untimed redo restores the move, so the next iteration has it to undo again.
        stack.redo();
        state.ResumeTiming();
    }
    state.counters["target_ms"] = 50;
}
BENCHMARK(UndoMoveOf500OnAPageOf2000)->Unit(benchmark::kMillisecond);

void OpenPageOf2000Objects(benchmark::State &state) {
    Project project(4);
    studio::PageEditor editor;
    for (auto _ : state) {
        editor.OpenPage(project.root(), QStringLiteral("index.ui"));
        benchmark::DoNotOptimize(editor.surface().objects().size());
    }
    state.counters["target_ms"] = 120;
}
BENCHMARK(OpenPageOf2000Objects)->Unit(benchmark::kMillisecond);

void SaveOf2000Objects(benchmark::State &state) {
    Project project(4);
    studio::PageEditor editor;
    editor.OpenPage(project.root(), QStringLiteral("index.ui"));
    for (auto _ : state) {
        // The page is marked changed before every save here, which SaveOf500Objects does not do.
        editor.setItemChanged(true);
        editor.save();
    }
    state.counters["target_ms"] = 100;
}
BENCHMARK(SaveOf2000Objects)->Unit(benchmark::kMillisecond);
