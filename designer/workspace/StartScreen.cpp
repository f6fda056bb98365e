/*
 * Child widget of the view holding two large buttons for a new or an opened project, whose clicks
 * go out as signals. It starts hidden. setShown centres it across the view, places it a quarter of
 * the way down and raises it above its siblings.
 */
#include "StartScreen.h"

#include "base/Messages.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace studio {

StartScreen::StartScreen(QWidget *view) : QWidget(view) {
    setObjectName(QStringLiteral("LayoutShowToolsBar"));
    auto *bar = new QHBoxLayout(this);
    auto *newButton = new QPushButton(ui(messages::NewProject));
    auto *openButton = new QPushButton(ui(messages::OpenProject));
    for (QPushButton *button : {newButton, openButton}) {
        button->setMinimumSize(180, 120);
        button->setStyleSheet(QStringLiteral("font-size: 20px;"));
        bar->addWidget(button);
    }
    connect(newButton, &QPushButton::clicked, this, &StartScreen::newProjectWanted);
    connect(openButton, &QPushButton::clicked, this, &StartScreen::openProjectWanted);
    // adjustSize gives the widget its final size now, so setShown can centre it.
    adjustSize();
    hide();
}

void StartScreen::setShown(bool shown) {
    setVisible(shown);
    if (!shown)
        return;
    const QWidget *view = parentWidget();
    // For example, an 800×600 view and a 400-wide screen give x = 200 and y = 150.
    move((view->width() - width()) / 2, view->height() / 4);
    raise();
}

} // namespace studio
