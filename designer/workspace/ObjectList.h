#pragma once

#include <QWidget>

class QGraphicsObject;
class QListWidget;

namespace studio {

class PageEditor;
class WorkAreaEditor;

// Every object of the page by name and kind, topmost first, read from the
// page itself: objects the surface cannot show (hidden, or a picture that
// is missing) can be found, selected and deleted here too. Its selection and
// the surface's follow each other.
class ObjectList : public QWidget {
    Q_OBJECT
public:
    ObjectList(PageEditor &editor, WorkAreaEditor &workArea, QWidget *parent = nullptr);

    QListWidget &rows() { return *m_rows; }

private:
    void refill();
    void showSelection();
    void selectChosen();
    void deleteChosen();
    QList<int> chosenElements() const;

    PageEditor &m_editor;
    WorkAreaEditor &m_workArea;
    QListWidget *m_rows;
    bool m_following = false;
};

} // namespace studio
