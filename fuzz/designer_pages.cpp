// Page files in the designer: the input is a project's index.ui, checked as
// before publishing, then opened in the page editor (which repairs a damaged element by removing it and
// writing the file back), drawn, stripped of a few of its objects, saved and
// opened again, then closed. Messages for the user are ignored and every
// overwrite is allowed, as if the user always said yes.
#include "FuzzInput.h"
#include "OffscreenApp.h"
#include "ScratchProject.h"

#include "project/ProjectCheck.h"
#include "workspace/DesignSurface.h"
#include "workspace/PageEditor.h"

#include <QGraphicsItem>
#include <QHashFunctions>
#include <QList>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Larger pages only make the runs slower: what a page can do fits in this.
constexpr size_t MaxPageBytes = 64 * 1024;
// How many objects an input deletes at most.
constexpr int Deletions = 3;
// The page is drawn at most this wide or high; drawing it at its own size
// (up to 8192 square) would cost far more than reading it.
constexpr qreal DrawnSide = 320;

ScratchProject *project = nullptr;

// A few of the surface's objects, chosen by the input so that runs try
// different ones: pictures with their background, captions, the page
// background, controls. A user can select any of them.
QList<QGraphicsItem *> someObjects(const studio::DesignSurface &surface, size_t choice) {
    const QList<QGraphicsItem *> all = surface.objects();
    QList<QGraphicsItem *> chosen;
    for (int i = 0; i < Deletions && !all.isEmpty(); ++i)
        chosen.append(all[qsizetype((choice >> (16 * i)) % size_t(all.size()))]);
    return chosen;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    startOffscreenApp(argc, argv);
    project = new ScratchProject;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > MaxPageBytes)
        return -1;
    const QString pageName = QStringLiteral("index.ui");
    project->write(pageName, inputBytes(data, size));
    studio::projects::checkProject(project->root());
    {
        studio::PageEditor editor;
        QObject::connect(&editor, &studio::PageEditor::message, [](const QString &) {});
        editor.setConfirmOverwrite([](const QString &) { return true; });
        // No thumbnail: it is drawn at the page's own size; the page is drawn below.
        editor.setMainformHide(true);
        if (editor.OpenPage(project->root(), pageName)) {
            const QSize page = editor.surface().pageSize();
            editor.surface().render(DrawnSide / std::max({page.width(), page.height(), 1}));
            editor.deleteObjects(someObjects(editor.surface(), qHashBits(data, size)));
            editor.save();
            editor.CloseProject();
        }
    }
    settlePostedEvents();
    return 0;
}
