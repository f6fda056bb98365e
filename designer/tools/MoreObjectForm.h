#pragma once

#include <QDialog>
#include <QMap>

class QTabWidget;

// The tools dialog: one tab per tool, each a class of its own, shown one
// at a time by its number with its own caption.
class TMoreObjectForm : public QDialog {
    Q_OBJECT
public:
    explicit TMoreObjectForm(QWidget *parent = nullptr);

    // The dialog takes at least `size` while showing the tool.
    void addTool(int number, QWidget *tool, const QString &caption, QSize size = QSize(1024, 768));
    // Selects the tool and shows the dialog modally; 1 for "OK", 2 otherwise.
    int showTab(int number);

private:
    QTabWidget *m_tabs;
    struct Tool {
        QWidget *widget;
        QString caption;
        QSize size;
    };
    QMap<int, Tool> m_tools;
};
