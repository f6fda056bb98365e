#pragma once

#include <QRgb>
#include <QWidget>

#include <optional>

class QCheckBox;

namespace studio {

class ColourBox;
class SamplePreview;

// The tools window's colour tab for the page background: a colour, a
// second one for a gradient, and whether the background picture goes, with
// a preview of the colour or gradient.
class BackgroundColourTab : public QWidget {
    Q_OBJECT
public:
    explicit BackgroundColourTab(QWidget *parent = nullptr);

    // What the page has now; the picture box shows only when it has a picture.
    void prepare(QRgb colour, std::optional<QRgb> gradientEnd, bool hasPicture);
    QRgb colour() const;
    std::optional<QRgb> gradientEnd() const;
    bool removesPicture() const;
    SamplePreview &preview() { return *m_preview; }

signals:
    void okClicked();
    void cancelClicked();

private:
    // The preview and the second box follow the colours and the tick.
    void showChoice();

    SamplePreview *m_preview;
    ColourBox *m_first;
    ColourBox *m_second;
    QCheckBox *m_useGradient;
    QCheckBox *m_removePicture;
};

} // namespace studio
