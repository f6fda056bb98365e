// Page files: the input is read as a page and built by the player's page
// loader, as `panelo --render` does, and drawn; then it is loaded once more
// over the objects of the first build, as a page switch does. Nothing is
// connected to the loader's actions, so no task is sent and no script runs.
#include "FuzzInput.h"
#include "OffscreenApp.h"
#include "PageScene.h"
#include "ScratchProject.h"

#include "runtime/PageLoader.h"

#include <cstddef>
#include <cstdint>

namespace {

// Larger pages only make the runs slower: what a page can do fits in this.
constexpr size_t MaxPageBytes = 64 * 1024;

ScratchProject *project = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    startOffscreenApp(argc, argv);
    project = new ScratchProject;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > MaxPageBytes)
        return -1;
    const QString page = project->write(QStringLiteral("page.ui"), inputBytes(data, size));
    {
        PageScene scene;
        PageLoader loader(scene.area());
        loader.setProjectRoot(project->root());
        scene.follow(loader.builder());
        for (int load = 0; load < 2; ++load) {
            loader.LoadUI(page);
            scene.draw();
        }
    }
    settlePostedEvents();
    return 0;
}
