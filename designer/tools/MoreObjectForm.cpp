/*
 * One modal dialog hosts every tool's tab in a QTabWidget whose tab bar is hidden. Each tab is
 * registered with a caption and a size. showTab switches to the tab, sets the title and size, and
 * runs the dialog. keepSize stores the current size for the tab's next opening.
 */
#include "MoreObjectForm.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio {

TMoreObjectForm::TMoreObjectForm(QWidget *parent) : QDialog(parent), m_tabs(new QTabWidget(this)) {
    setObjectName(QStringLiteral("MoreObjectForm"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    // One tool at a time: the tabs are the tools, not a choice for the user.
    m_tabs->tabBar()->hide();
}

void TMoreObjectForm::addTab(QWidget *tab, const QString &caption, QSize size) {
    m_captions.insert(tab, {caption, size});
    m_tabs->addTab(tab, caption);
}

int TMoreObjectForm::showTab(QWidget *tab) {
    const auto found = m_captions.constFind(tab);
    // A tab that was never added is not shown and gives 2, the same as Cancel.
    if (found == m_captions.cend())
        return 2;
    m_tabs->setCurrentWidget(tab);
    setWindowTitle(found->caption);
    resize(found->size);
    // exec() blocks until the tab's buttons or the window close the dialog; only accept gives 1.
    return exec() == QDialog::Accepted ? 1 : 2;
}

void TMoreObjectForm::keepSize(QWidget *tab) {
    // An unregistered tab is ignored.
    if (const auto found = m_captions.find(tab); found != m_captions.end())
        found->size = size();
}

} // namespace studio
