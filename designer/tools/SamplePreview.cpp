/*
 * Keeps a copy of the sample and paints it through picture::paintSample, scaled by
 * picture::previewScale for the widget's current size and moved so it sits centred.
 */
#include "SamplePreview.h"

#include <QPainter>

#include <algorithm>

namespace studio {

SamplePreview::SamplePreview(const QSize &area, QWidget *parent) : QWidget(parent) {
    setMinimumSize(area);
    // Mouse events pass through to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SamplePreview::setSample(const picture::Sample &sample) {
    m_sample = sample;
    update();
}

qreal SamplePreview::scale() const {
    return picture::previewScale(m_sample.look.size, size());
}

QPointF SamplePreview::origin() const {
    const QSizeF shown = m_sample.look.size * scale();
    // Centred; never above the area.
    return QPointF((width() - shown.width()) / 2,
                   std::max<qreal>(0, (height() - shown.height()) / 2));
}

void SamplePreview::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin());
    painter.scale(scale(), scale());
    picture::paintSample(painter, m_sample);
}

} // namespace studio
