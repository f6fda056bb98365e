#pragma once

#include "page/ButtonKind.h"
#include "page/ObjectActions.h"

#include <QRgb>
#include <QSizeF>
#include <QString>

#include <optional>

namespace page {

class ElementReader;

// The caption part of an image object; shown only when its text is not empty.
struct ImageCaption {
    QString text;
    QString family; // kept for the designer; the player does not apply it
    int size = 12;
    QRgb colour = 0;
    // 0 centred on the picture, 1 below, 2 right, 3 left, 4 above.
    int pos = 1;
};

// The background part: a picture the image object sits on, which is the
// track of a slider and the picture a knob or level display cuts.
struct ImageBackground {
    QString src;
    int x = 0;
    int y = 0;
    // Below 1: the picture's own size.
    int width = 0;
    int height = 0;
};

// A `Button` element: a picture that may act as a button, switch, knob,
// slider or level display. Of each part, a later one overrides an earlier one.
struct ImageButtonElement {
    QString src;
    QString name;
    int x = 0;
    int y = 0;
    // Read only when `Width` is present; below 1 the picture's own size.
    int width = 0;
    int height = 0;
    int alpha = 100;
    int alpha2 = 50;
    int type = 1;
    // `Tag`: buttons of one non-empty group are one-of-many.
    QString groupTag;
    int iAngle = 0;
    bool richEffect = false;
    // Full-scale turn of a knob, 1..360.
    int maxAngle = 300;
    // The value the object opens with, never negative.
    int value = 0;
    ImageCaption caption;
    std::optional<ImageBackground> background;
    ObjectActions actions;

    static ImageButtonElement read(const ElementReader &element);

    ButtonKind kind() const { return buttonKindOf(type); }
    // Kinds above the push button take a value: it sets their look as the page opens.
    bool takesValue() const { return type > buttonTypeOf(ButtonKind::Push); }
    // The turn the object opens with: a knob's follows its value, not `iAngle`.
    qreal rotationAtOpen() const;
    // Opacity in percent before any kept state: a two-state button with a
    // value opens on.
    int alphaAtOpen() const;
};

// A `Label` element: free text that sizes itself to its text.
struct LabelElement {
    QString name;
    QString text; // empty: no object
    QString family;
    int x = 0;
    int y = 0;
    int size = 12;
    QRgb colour = 0;
    int angle = 0; // the designer's; the player does not turn free text

    static LabelElement read(const ElementReader &element);
};

// The turn of a knob showing `percent` of its full scale.
qreal knobRotation(int percent, int maxAngle);

// Where a slider's thumb stops for a value (`percent` >= 0) or a point (x, y,
// in the track's coordinates): along a flat track its x, along an upright
// one its y, kept on the track.
struct SliderStop {
    bool horizontal = true;
    qreal offset = 0;
    // The value that place stands for; none without a track to measure by.
    std::optional<int> percent;
};
SliderStop sliderStop(const std::optional<QSizeF> &track, const QSizeF &thumb, int percent,
                      double x, double y);

} // namespace page
