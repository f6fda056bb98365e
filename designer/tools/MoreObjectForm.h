#pragma once

#include <QDialog>
#include <QHash>

class QTabWidget;

namespace studio {

// The tools dialog: one tab per tool, each a class of its own, shown one
// at a time with its own caption.
class TMoreObjectForm : public QDialog {
    Q_OBJECT
public:
    explicit TMoreObjectForm(QWidget *parent = nullptr);

    // The dialog takes at least `size` while showing the tab.
    void addTab(QWidget *tab, const QString &caption, QSize size = QSize(1024, 768));
    // Selects the tab and shows the dialog modally; 1 for "OK", 2 otherwise.
    int showTab(QWidget *tab);
    // The tab opens next time at the size the dialog has now.
    void keepSize(QWidget *tab);

private:
    struct Tab {
        QString caption;
        QSize size;
    };
    QTabWidget *m_tabs;
    QHash<QWidget *, Tab> m_captions;
};

} // namespace studio
