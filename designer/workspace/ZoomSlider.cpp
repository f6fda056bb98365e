#include "ZoomSlider.h"

namespace studio {

ZoomSlider::ZoomSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent) {
    setObjectName(QStringLiteral("ZoomSlider"));
    setRange(10, 150);
    setValue(100);
    setFixedWidth(160);
}

void ZoomSlider::mouseDoubleClickEvent(QMouseEvent *) {
    setValue(100);
}

} // namespace studio
