#pragma once

#include <QWidget>

class QComboBox;

namespace studio {

class PageEditor;

// "动作:": the selected object's action as text, typed or chosen among the
// project's pages; Enter or a choice from the list writes it. Its "..." and
// its label ask for the action dialog. Texts and the backgrounds buttons
// sit on take no action: the box is off for them.
class ActionBox : public QWidget {
    Q_OBJECT
public:
    explicit ActionBox(PageEditor &editor, QWidget *parent = nullptr);

    // The element's action, or none (-1, or an object that takes none).
    void showElement(int xmlId, bool takesActions);

signals:
    void dialogWanted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Writes the box's text as the element's task, as one undo step.
    void commit();
    void askForDialog();

    PageEditor &m_editor;
    QComboBox *m_box;
    int m_xmlId = -1;
    bool m_multi = false;
};

} // namespace studio
