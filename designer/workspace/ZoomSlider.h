#pragma once

#include <QLabel>
#include <QSlider>

namespace studio {

class DesignView;

// The zoom of the view in percent, 10 to 150, set and shown; a double
// click shows the page at its own size.
class ZoomSlider : public QSlider {
    Q_OBJECT
public:
    explicit ZoomSlider(DesignView &view, QWidget *parent = nullptr);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// The view's zoom as text ("80%").
class ZoomPercent : public QLabel {
    Q_OBJECT
public:
    explicit ZoomPercent(DesignView &view, QWidget *parent = nullptr);
};

} // namespace studio
