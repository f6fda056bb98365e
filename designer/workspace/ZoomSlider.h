#pragma once

#include <QSlider>

namespace studio {

// The zoom of the work area in percent, 10 to 150; a double click shows the
// page at its own size.
class ZoomSlider : public QSlider {
    Q_OBJECT
public:
    explicit ZoomSlider(QWidget *parent = nullptr);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace studio
