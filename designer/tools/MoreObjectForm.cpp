#include "MoreObjectForm.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

TMoreObjectForm::TMoreObjectForm(QWidget *parent) : QDialog(parent), m_tabs(new QTabWidget(this)) {
    setObjectName(QStringLiteral("MoreObjectForm"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    // One tool at a time: the tabs are the tools, not a choice for the user.
    m_tabs->tabBar()->hide();
}

void TMoreObjectForm::addTool(int number, QWidget *tool, const QString &caption, QSize size) {
    m_tools.insert(number, {tool, caption, size});
    m_tabs->addTab(tool, caption);
}

int TMoreObjectForm::showTab(int number) {
    const auto tool = m_tools.constFind(number);
    if (tool == m_tools.cend())
        return 2;
    m_tabs->setCurrentWidget(tool->widget);
    setWindowTitle(tool->caption);
    resize(tool->size);
    return exec() == QDialog::Accepted ? 1 : 2;
}
