/*
 * Turns Button and Label elements into plain structs, and computes a knob's turn and a slider
 * thumb's stop. ImageButtonElement::read first walks the element's parts for its caption and
 * background. It then reads the element's own attributes, bounding the value fields of kinds that
 * take a value, and attaches the element's actions. rotationAtOpen and alphaAtOpen derive the
 * opening look from the fields read.
 */
#include "page/ImageElements.h"

#include "draw/SizeLimits.h"
#include "page/ElementReader.h"
#include "page/PageNames.h"

#include <algorithm>

namespace page {

namespace {

namespace attr = names::attr;

constexpr int DefaultMaxAngle = 300;
// A value present but unreadable opens the object at full scale.
constexpr int UnreadableValue = 100;

bool is(const QString &partName, const char *name) {
    // The match is exact and case-sensitive.
    return partName == QLatin1String(name);
}

// Width and height are read only when `Width` is present.
void readSize(const ElementReader &element, int &width, int &height) {
    // Without Width, both fields keep their defaults, even when Height is present.
    if (!element.has(attr::Width))
        return;
    width = element.integer(attr::Width, 0);
    height = element.integer(attr::Height, 0);
}

} // namespace

ImageButtonElement ImageButtonElement::read(const ElementReader &element) {
    ImageButtonElement image;
    for (const ElementReader &part : element.parts()) {
        if (is(part.name(), names::Label)) {
            image.caption.text = part.text(attr::Text);
            image.caption.family = part.text(attr::Family);
            image.caption.size = part.integer(attr::Size, 12);
            image.caption.colour = part.colour(attr::Color, 0);
            image.caption.pos = part.integer(attr::Pos, 1);
        } else if (is(part.name(), names::BG)) {
            ImageBackground background;
            background.src = part.text(attr::src);
            background.x = part.integer(attr::X, 0);
            background.y = part.integer(attr::Y, 0);
            readSize(part, background.width, background.height);
            image.background = background;
        }
    }
    image.src = element.text(attr::src);
    image.name = element.text(attr::Name);
    image.x = element.integer(attr::X, 0);
    image.y = element.integer(attr::Y, 0);
    readSize(element, image.width, image.height);
    image.alpha = element.integer(attr::Alpha, 100);
    image.alpha2 = element.integer(attr::Alpha2, 50);
    // A missing type reads as 1, a push button.
    image.type = element.integer(attr::type, 1);
    image.groupTag = element.text(attr::Tag);
    image.iAngle = element.integer(attr::iAngle, 0);
    image.richEffect = element.flagTrueAnyCase(attr::RichEfect);
    // Only kinds that take a value read MaxAngel and value; all other kinds keep 300 and 0.
    if (image.takesValue()) {
        const int maxAngle = element.integer(attr::MaxAngel, DefaultMaxAngle);
        // Out-of-range or unreadable angles fall back to 300; for example, 0 or 400 gives 300.
        image.maxAngle = maxAngle < 1 || maxAngle > 360 ? DefaultMaxAngle : maxAngle;
        const int value =
            element.has(attr::value) ? element.integer(attr::value, UnreadableValue) : 0;
        // An absent value opens at 0, and a negative one such as -5 is raised to 0.
        image.value = std::max(0, value);
    }
    image.actions = ObjectActions::read(element);
    return image;
}

qreal ImageButtonElement::rotationAtOpen() const {
    return kind() == ButtonKind::Knob ? knobRotation(value, maxAngle) : qreal(iAngle);
}

int ImageButtonElement::alphaAtOpen() const {
    return kind() == ButtonKind::TwoState && value > 0 ? alpha2 : alpha;
}

LabelElement LabelElement::read(const ElementReader &element) {
    LabelElement label;
    label.name = element.text(attr::Name);
    label.text = element.text(attr::Text);
    label.family = element.text(attr::Family);
    label.x = element.integer(attr::X, 0);
    label.y = element.integer(attr::Y, 0);
    label.size = element.integer(attr::Size, 12);
    label.colour = element.colour(attr::Color, 0);
    label.angle = element.integer(attr::Angle, 0);
    return label;
}

qreal knobRotation(int percent, int maxAngle) {
    // Example: 50 percent of 300 gives 150 degrees; 150 percent of 360 gives 540, which is reduced
    // to 180.
    return draw::limits::angle(percent * maxAngle / 100.0);
}

SliderStop sliderStop(const std::optional<QSizeF> &track, const QSizeF &thumb, int percent,
                      double x, double y) {
    SliderStop stop;
    int pw = 0;
    int ph = 0;
    if (track) {
        // A square track counts as flat.
        stop.horizontal = track->width() >= track->height();
        pw = int(track->width());
        ph = int(track->height());
        // A negative percent keeps the point given, so the thumb follows the point instead of a
        // value.
        if (percent >= 0) {
            if (stop.horizontal)
                x = track->width() * percent / 100;
            else
                y = percent * track->height() / 100;
        }
    }
    if (stop.horizontal) {
        x = std::max(x, 0.0);
        if (pw > 0) {
            // The thumb travels the track length less its own width. Example: a 200-wide track and
            // a 20-wide thumb give len 180, so x 100 gives percent 55 and offset 100.
            const int len = int(pw - thumb.width());
            x = std::min(x, double(len));
            // A thumb as wide as the track or wider gives len 0 or less, and the percent is 0.
            stop.percent = len > 0 ? int(x / len * 100) : 0;
        }
        stop.offset = x;
    } else {
        if (ph > 0) {
            const int len = int(ph - thumb.height());
            y = std::min(y, double(len));
            // The percent counts from the bottom, with the thumb's height added. Example: a
            // 200-high track with a 20-high thumb and y 80 gives 100 - int(100 * 100 / 180) = 45.
            stop.percent = 100 - (len > 0 ? int((thumb.height() + y) * 100 / len) : 0);
        }
        stop.offset = y;
    }
    return stop;
}

} // namespace page
