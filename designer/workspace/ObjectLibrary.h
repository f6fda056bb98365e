#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace studio {

class StudioPaths;

class DesignView;
class ObjectAdder;

// The "新建" tab: the common controls, the picture-button library and the
// advanced library. An item is added by dragging it onto the page (the
// hint shows once the pointer is 20 pixels left of the list, a release 40
// pixels left adds it) or, for the common controls, by a double click.
class ObjectLibrary : public QWidget {
    Q_OBJECT
public:
    ObjectLibrary(const StudioPaths &paths, ObjectAdder &adder, DesignView &view,
                  QWidget *parent = nullptr);

    QListWidget &commonControls() { return *m_common; }
    QListWidget &pictureButtons() { return *m_buttons; }
    QListWidget &advanced() { return *m_advanced; }
    bool isHintShown() const;

    // Adds the item as a drop at that point of the page does.
    void addItem(QListWidget &list, int row, const QPoint &pagePoint);

signals:
    void objectsAdded(const QList<int> &xmlIds);
    // The common control that picks pictures from a file dialog.
    void picturesWanted(const QPoint &pagePoint);
    // The common control "自定义": a styled button at the point.
    void styledButtonWanted(const QPoint &pagePoint);
    // Where the pointer is while an item is dragged, in the list's terms.
    void pointerAt(const QPoint &listPoint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillLibrary(QListWidget *list, const QString &folder);
    void addCommon(QListWidget *list, const QString &picture, const QString &description,
                   const QString &resolution);

    const StudioPaths &m_paths;
    ObjectAdder &m_adder;
    DesignView &m_view;
    QListWidget *m_common;
    QListWidget *m_buttons;
    QListWidget *m_advanced;
    QLabel *m_ImageTipsBox;
    QListWidget *m_pressedList = nullptr;
    int m_pressitemIdx = -1;
};

} // namespace studio
