#pragma once

class QWidget;

namespace studio {

// True when the widget takes typed text (a text box, spin box or text
// area): the keys pressed there belong to it, not to the page.
bool takesTyping(const QWidget *widget);

} // namespace studio
