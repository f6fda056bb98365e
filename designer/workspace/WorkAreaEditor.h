#pragma once

#include "SelectionFrame.h"

#include <QHash>
#include <QLineF>
#include <QList>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

namespace studio {

class PageEditor;

// The nine buttons of the layout pad, row by row.
enum class PadButton {
    TopLeft,
    TopCentre,
    TopRight,
    MiddleLeft,
    Centre,
    MiddleRight,
    BottomLeft,
    BottomCentre,
    BottomRight
};

enum class ZOrder { Top, Up, Down, Bottom };

// Editing on the design surface: what is selected, the frame that moves and
// sizes it, nudges, the layout pad, alignment, stacking and deletion. Every
// change reaches the page through the editing entry as one undo step.
class WorkAreaEditor : public QObject {
    Q_OBJECT
public:
    // Milliseconds from any fixed start; the steady clock unless a test
    // brings its own.
    using Clock = std::function<qint64()>;
    explicit WorkAreaEditor(PageEditor &editor, QObject *parent = nullptr, Clock clock = {});

    SelectionFrame &frame() { return *m_frame; }
    // The selected image, else text, else other object.
    QGraphicsObject *selected() const;
    QGraphicsObject *CurrentIMG() const { return m_CurrentIMG; }
    QGraphicsObject *CurrentLabel() const { return m_CurrentLabel; }
    QGraphicsObject *LastSelObject() const { return m_LastSelObject; }
    // The multi-selection, in the order it was made.
    QList<QGraphicsObject *> marked() const;

    // A press on an object: Shift or Ctrl adds it to the multi-selection, a
    // plain left press starts a new one (unless it presses a member of the
    // multi-selection, which is then dragged whole), a right press keeps it.
    void select(QGraphicsObject *object, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                Qt::MouseButton button = Qt::LeftButton);
    // Every object the rectangle of the surface touches; with `adding` they
    // join the multi-selection instead of replacing it.
    void selectInRect(const QRectF &rect, bool adding);
    void selectAll();
    // A press on the page background, or Esc.
    void clearSelection();
    // Selects the object of that element, as a press on it does.
    void selectElement(int xmlId) { reselect(xmlId); }
    // What a press picks of that element: a button rather than its
    // background; none when the surface does not show it.
    QGraphicsObject *objectOfElement(int xmlId) const;
    // The same for every element the surface shows, in one pass.
    QHash<int, QGraphicsObject *> objectsByElement() const;

    // Resizing an image by a corner keeps its proportions ("比例保持").
    void setProperScalIMG(bool on) { m_proportional = on; }
    // "对齐辅助": a dragged selection snaps to the page's centre lines and to
    // the edges and centres of other objects within a few pixels.
    void setSnapping(bool on) { m_snapping = on; }

    // Arrow keys: 1 pixel, 10 with Shift or Ctrl. Presses on the same
    // selection, each within half a second of the last, are one undo step.
    void nudge(int dx, int dy);
    // The pad's buttons alternate between two places; the arrows beside it
    // move by 5 pixels; double clicks on three buttons move by 10.
    void padClick(PadButton button);
    void padDoubleClick(PadButton button);
    void moveBy(int dx, int dy);
    // Puts the selected object at the place and size typed in, as one step.
    void placeSelected(const QRect &rect);
    void alignTops();
    void alignLefts();
    void centreHorizontally();
    void centreVertically();
    void restoreSize();
    void changeZOrder(ZOrder order);
    // The object one place up or down in the page; the text for the status bar.
    QString selectNeighbour(int step);
    void deleteSelection();

signals:
    void selectionChanged(QGraphicsObject *object);
    // The user chose another object than the one selected last.
    void anotherObjectSelected();
    // The selected object's place and size, for the read-outs; none: nothing selected.
    void geometryShown(const QRectF &rect);
    void statusText(const QString &text);
    // The user let go of the frame somewhere else: the player may look again.
    void frameLeft();
    // The lines the dragged selection snapped to; none once it is let go.
    void snapGuidesChanged(const QList<QLineF> &guides);

private:
    void trackFrame(const QRectF &rect);
    QRectF snapped(const QRectF &rect, QList<QLineF> *guides) const;
    void commitMoves(const QString &description, const QList<QGraphicsObject *> &objects,
                     int series = -1);
    void showFrame();
    // Makes the object the one the frame, the read-outs and the panels show.
    void makeCurrent(QGraphicsObject *object);
    void selectGroup(const QList<QGraphicsObject *> &objects);
    // What the arrow keys move: the whole multi-selection, else the selected object.
    QList<QGraphicsObject *> moving() const;
    void mark(QGraphicsObject *object, bool on);
    void unmarkAll();
    void forgetSelection();
    void reselect(int xmlId);
    // What a place-changing command moves: a button in a background moves the background.
    QGraphicsObject *mover() const;
    void placeCentreAt(qreal fx, qreal fy);
    QGraphicsObject *objectWithTag(int xmlId) const;
    // The objects a user can pick on the page, in their stacking order.
    QList<QGraphicsObject *> pageObjects() const;

    PageEditor &m_editor;
    SelectionFrame *m_frame;
    QPointer<QGraphicsObject> m_CurrentIMG;
    QPointer<QGraphicsObject> m_CurrentLabel;
    QPointer<QGraphicsObject> m_LastSelObject;
    // A chosen object, and what finds it again when it is made anew from its
    // element: the element's key and whether it is a button's background.
    struct Choice {
        QPointer<QGraphicsObject> object;
        int key = 0;
        bool background = false;
    };
    static Choice choiceOf(QGraphicsObject *object);
    QGraphicsObject *objectChosen(const Choice &choice,
                                  const QHash<int, QGraphicsObject *> &shown) const;
    bool isMarked(const QGraphicsObject *object) const;
    void followRebuilt(const QList<int> &keys);

    QList<Choice> m_SelObjList;
    std::array<bool, 9> m_padToggle{};
    // The element of the selection, to find it again when undo rebuilds it.
    // The object last selected.
    Choice m_last;
    bool m_proportional = true;
    bool m_snapping = false;
    Clock m_clock;
    std::optional<qint64> m_lastNudgeAt;
};

} // namespace studio
