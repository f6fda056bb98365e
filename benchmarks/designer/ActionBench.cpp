// The action dialog: opening it on a button of a page (the object's action
// read into the form, the tab filled and the dialog shown and painted), and
// filling its command list from a kept document of 5,000 commands with the
// button's task found among them.
#include "app/TMainForm.h"
#include "net/CommandList.h"
#include "tools/ActionTab.h"
#include "tools/ActionTool.h"
#include "tools/MoreObjectForm.h"
#include "workspace/PageEditor.h"
#include "workspace/WorkAreaEditor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int Commands = 5000;

void write(const QString &path, const QByteArray &contents) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(contents);
}

// A designer installed in a folder of its own, on a page with one button
// whose controller is nowhere: the command list is not asked for.
class InstalledDesigner {
public:
    InstalledDesigner() {
        const QString root = m_install.filePath(QStringLiteral("projects/p/"));
        write(root + "index.ui",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n  <setting Width=\"1280\" "
              "Height=\"720\"/>\n  <Button Name=\"b\" src=\"p.png\" X=\"10\" Y=\"10\" "
              "type=\"1\" isMutiTask=\"false\" LocTask=\"_ENG=1;&#x0D;&#x0A;a=1\"/>\n</data>\n");
        QImage picture(40, 20, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        QDir().mkpath(root + "res");
        picture.save(root + "res/p.png");
        write(m_install.filePath(QStringLiteral("data/StudioConfig.dat")),
              "[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
        studio::StudioPorts ports;
        ports.designer = 0;
        ports.localPlayer = 0;
        ports.transfer.address = QStringLiteral("127.0.0.1");
        ports.transfer.preferred = 0;
        ports.transfer.fallback = 0;
        m_window = std::make_unique<studio::TMainForm>(m_install.path(), ports);
        m_window->show();
        // The last project opens once the window is up.
        for (int i = 0; i < 100 && !m_window->editor().isOpen(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    studio::TMainForm &window() { return *m_window; }

private:
    QTemporaryDir m_install;
    std::unique_ptr<studio::TMainForm> m_window;
};

void OpenActionDialog(benchmark::State &state) {
    InstalledDesigner designer;
    studio::TMainForm &window = designer.window();
    auto *dialog = window.findChild<studio::TMoreObjectForm *>(QStringLiteral("MoreObjectForm"));
    const auto showTab = window.dialogs().runTool;
    // The dialog closes as soon as it has been shown and painted.
    int opened = 0;
    window.dialogs().runTool = [&](QWidget *tab) {
        ++opened;
        QTimer::singleShot(0, dialog, &QDialog::reject);
        return showTab(tab);
    };
    window.workArea().selectElement(1);
    for (auto _ : state)
        window.tool<studio::ActionTool>().assignAction();
    if (opened != int(state.iterations()))
        state.SkipWithError("the dialog did not open on the button");
    state.counters["target_ms"] = 50;
}
BENCHMARK(OpenActionDialog)->Unit(benchmark::kMillisecond);

void FillCommandListOf5000(benchmark::State &state) {
    QByteArray document = "<commands>";
    for (int i = 0; i < Commands; ++i)
        document += "<cmd name=\"Room " + QByteArray::number(i / 50) + " light " +
                    QByteArray::number(i % 50) +
                    "\" link=\"light.tsk?room=" + QByteArray::number(i / 50) +
                    "&amp;n=" + QByteArray::number(i % 50) + "\"/>";
    studio::CommandList kept;
    kept.read(document + "</commands>", nullptr);
    studio::ActionTab tab({}, {});
    tab.resize(800, 500);
    tab.QWidget::show();
    const QString task = QStringLiteral("light.tsk?room=50&n=0");
    for (auto _ : state) {
        tab.showCommands(kept, kept.rowOfLink(task));
        benchmark::DoNotOptimize(tab.currentTask());
    }
    state.counters["target_ms"] = 100;
}
BENCHMARK(FillCommandListOf5000)->Unit(benchmark::kMillisecond);

} // namespace
