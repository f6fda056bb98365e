#pragma once

#include <QWidget>

namespace studio {

// What the work area shows while no project is open: "新建项目" and
// "打开项目", large, a quarter down the view.
class StartScreen : public QWidget {
    Q_OBJECT
public:
    explicit StartScreen(QWidget *view);

    bool isShown() const { return !isHidden(); }
    // Shows it placed over the view, or hides it.
    void setShown(bool shown);

signals:
    void newProjectWanted();
    void openProjectWanted();
};

} // namespace studio
