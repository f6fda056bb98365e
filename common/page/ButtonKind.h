#pragma once

namespace page {

// What an image object does when touched: the `type` attribute of a `Button`
// element. Values without a kind of their own (0, 5, others) are plain
// pictures; the number itself is kept, since the player reports it as "bt=".
enum class ButtonKind { Picture, Push, TwoState, Knob, Slider, Level };

inline ButtonKind buttonKindOf(int type) {
    switch (type) {
    case 1:
        return ButtonKind::Push;
    case 2:
        return ButtonKind::TwoState;
    case 3:
        return ButtonKind::Knob;
    case 4:
        return ButtonKind::Slider;
    case 6:
        return ButtonKind::Level;
    default:
        return ButtonKind::Picture;
    }
}

// The value written for a kind.
inline int buttonTypeOf(ButtonKind kind) {
    switch (kind) {
    case ButtonKind::Push:
        return 1;
    case ButtonKind::TwoState:
        return 2;
    case ButtonKind::Knob:
        return 3;
    case ButtonKind::Slider:
        return 4;
    case ButtonKind::Level:
        return 6;
    case ButtonKind::Picture:
        break;
    }
    return 0;
}

// Knobs, sliders and level displays take a value by dragging.
inline bool isDragged(ButtonKind kind) {
    return kind == ButtonKind::Knob || kind == ButtonKind::Slider || kind == ButtonKind::Level;
}

} // namespace page
