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

void TMoreObjectForm::addTool(int number, QWidget *tool, const QString &caption) {
    m_tools.insert(number, {tool, caption});
    m_tabs->addTab(tool, caption);
}

int TMoreObjectForm::showTab(int number) {
    const auto tool = m_tools.constFind(number);
    if (tool == m_tools.cend())
        return 2;
    m_tabs->setCurrentWidget(tool->first);
    setWindowTitle(tool->second);
    if (width() < 1024)
        resize(1024, height());
    if (height() < 760)
        resize(width(), 768);
    return exec() == QDialog::Accepted ? 1 : 2;
}
