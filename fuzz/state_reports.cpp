// State reports: the input is the body of one batch from the controller,
// lines of name|text|alpha after the report marker, applied to a page that
// holds an object of every kind (fixtures/reports.ui) and then drawn.
// Script lines only raise a signal that nothing here runs.
#include "FuzzInput.h"
#include "OffscreenApp.h"
#include "PageScene.h"
#include "ScratchProject.h"

#include "app/PageLink.h"
#include "net/ControllerLink.h"
#include "runtime/PageRuntime.h"
#include "store/KeyValueStore.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

ScratchProject *project = nullptr;
QString reportsPage;

QByteArray fixturePage() {
    QFile file(QStringLiteral(FUZZ_FIXTURES_DIR "/reports.ui"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the fixture page fixtures/reports.ui cannot be read");
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    startOffscreenApp(argc, argv);
    project = new ScratchProject;
    reportsPage = project->write(QStringLiteral("reports.ui"), fixturePage());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    {
        PageScene scene;
        KeyValueStore store;
        PageRuntime runtime(scene.area(), store);
        runtime.setProjectRoot(project->root());
        scene.follow(runtime.pages().builder());
        ControllerLink link;
        connectLinkToPage(link, runtime);
        StateReports &reports = link.reports();
        runtime.pages().LoadUI(reportsPage);
        reports.UpdateUIFromSrv(QStringLiteral("@RTD_BEGIN\r\n") + inputText(data, size));
        scene.draw();
    }
    settlePostedEvents();
    return 0;
}
