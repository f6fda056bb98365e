#pragma once

#include "project/PictureExport.h"

#include <QWidget>

class QCheckBox;
class QSpinBox;

namespace studio {

class ColourBox;
class SamplePreview;

// The tools window's tab that saves a rich rectangle as a picture: its size,
// colours, corner radius, shadow, glow and text as the user sets them.
class PictureExportTab : public QWidget {
    Q_OBJECT
public:
    explicit PictureExportTab(QWidget *parent = nullptr);

    // Takes the rectangle's look; `gradientEnd` is its second fill colour.
    // Its text is hidden until asked for.
    void prepare(const draw::RichRectLook &look, QRgb gradientEnd);
    const picture::Sample &sample() const { return m_sample; }
    QSize sampleSize() const;
    SamplePreview &preview() { return *m_preview; }

signals:
    void okClicked();
    void cancelClicked();

private:
    QLayout *sizeRow();
    QLayout *effectRows();
    void setSize(int width, int height);
    // Every control's value into the sample, and the preview shown anew.
    void applyControls();

    picture::Sample m_sample;
    SamplePreview *m_preview;
    QSpinBox *m_width;
    QSpinBox *m_height;
    ColourBox *m_main;
    ColourBox *m_gradient;
    QSpinBox *m_round;
    QCheckBox *m_shadow;
    ColourBox *m_shadowColour;
    QSpinBox *m_shadowDistance;
    QSpinBox *m_shadowSoftness;
    QCheckBox *m_glow;
    ColourBox *m_glowColour;
    QSpinBox *m_glowSoftness;
    QCheckBox *m_withText;
    QCheckBox *m_doublePixels;
    bool m_preparing = false;
    // The first rectangle gave the glow its colour.
    bool m_glowGiven = false;
};

} // namespace studio
