#pragma once

#include <QLabel>
#include <QRectF>

namespace studio {

class PageEditor;
class WorkAreaEditor;

// The state of the page in words, kept in the status bar: where the
// selected object is and how big, how many objects are selected, and how
// many deletions wait for a save.
class StatusWords : public QLabel {
    Q_OBJECT
public:
    StatusWords(PageEditor &editor, WorkAreaEditor &workArea, QWidget *parent = nullptr);

private:
    void refresh();

    WorkAreaEditor &m_workArea;
    QRectF m_geometry;
    int m_deletions = 0;
};

} // namespace studio
