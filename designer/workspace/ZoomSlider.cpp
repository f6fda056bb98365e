/*
 * Keeps a zoom slider and a percent label in step with a design view: moving the slider sets the
 * view's zoom, and each zoomChanged from the view moves the slider and rewrites the label.
 */
#include "ZoomSlider.h"

#include "DesignView.h"
#include "base/Messages.h"

namespace studio {

ZoomSlider::ZoomSlider(DesignView &view, QWidget *parent) : QSlider(Qt::Horizontal, parent) {
    setObjectName(QStringLiteral("ZoomSlider"));
    setRange(10, 150);
    setValue(100);
    setFixedWidth(160);
    connect(this, &QSlider::valueChanged, &view, &DesignView::setZoom);
    // This does not loop back, because QSlider::setValue emits valueChanged only when the value
    // actually changes.
    connect(&view, &DesignView::zoomChanged, this, &QSlider::setValue);
}

void ZoomSlider::mouseDoubleClickEvent(QMouseEvent *) {
    setValue(100);
}

ZoomPercent::ZoomPercent(DesignView &view, QWidget *parent)
    : QLabel(ui(messages::ZoomPercent).arg(view.zoom()), parent) {
    setObjectName(QStringLiteral("ZoomPercent"));
    connect(&view, &DesignView::zoomChanged, this,
            [this](int zoom) { setText(ui(messages::ZoomPercent).arg(zoom)); });
}

} // namespace studio
