/*
 * Connects the design view's signals to the work area editor, with workArea as the context object,
 * so every connection drops when workArea is destroyed. The two press lambdas capture editor and
 * workArea by reference and call SavePage before selecting or clearing. Band, select-all, escape,
 * arrow and delete-release signals go straight to the matching slots.
 */
#include "ViewGestures.h"

#include "DesignView.h"
#include "PageEditor.h"
#include "WorkAreaEditor.h"

namespace studio {

void connectGestures(DesignView &view, WorkAreaEditor &workArea, PageEditor &editor) {
    QObject::connect(
        &view, &DesignView::objectPressed, &workArea,
        [&](QGraphicsObject *object, Qt::KeyboardModifiers modifiers, Qt::MouseButton button) {
            editor.SavePage();
            workArea.select(object, modifiers, button);
        });
    QObject::connect(&view, &DesignView::backgroundPressed, &workArea, [&] {
        editor.SavePage();
        workArea.clearSelection();
    });
    QObject::connect(&view, &DesignView::bandChosen, &workArea, &WorkAreaEditor::selectInRect);
    QObject::connect(&view, &DesignView::selectAllPressed, &workArea, &WorkAreaEditor::selectAll);
    QObject::connect(&view, &DesignView::escapePressed, &workArea, &WorkAreaEditor::clearSelection);
    QObject::connect(&view, &DesignView::arrowPressed, &workArea, &WorkAreaEditor::nudge);
    QObject::connect(&view, &DesignView::deleteReleased, &workArea,
                     &WorkAreaEditor::deleteSelection);
}

} // namespace studio
