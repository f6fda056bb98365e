#pragma once

#include "project/PictureExport.h"

#include <QWidget>

namespace studio {

// The sample drawn as the page draws rich rectangles, scaled down to fit
// and centred, in an area at least that large.
class SamplePreview : public QWidget {
    Q_OBJECT
public:
    explicit SamplePreview(const QSize &area, QWidget *parent = nullptr);

    void setSample(const picture::Sample &sample);
    const picture::Sample &sample() const { return m_sample; }
    qreal scale() const;
    // Where the sample's top-left corner is drawn.
    QPointF origin() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    picture::Sample m_sample;
};

} // namespace studio
