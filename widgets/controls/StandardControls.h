#pragma once

#include <QRgb>
#include <QString>

#include <optional>

class QWidget;

namespace page {
struct StandardElement;
}

// The toolkit controls of standard objects, built and styled alike by the
// player and the designer, so that both show a page's controls with the same
// pixels.
namespace controls {

enum class StandardControl {
    PushButton,
    Switch,
    TrackBar,
    CheckBox,
    ProgressBar,
    Edit,
    ListBox,
    SpinBox,
    DateEdit
};

// The control of a standard object element ("OButton" to "CalendarEdit");
// nothing for other elements.
std::optional<StandardControl> standardControlOf(const QString &elementName);

// What an element asks of its control.
struct ControlSpec {
    QString title;
    int fontSize = 12;
    QRgb colour = 0xFF000000;
    bool repeatClick = false; // push button: repeats its click while held
    bool vertical = false;    // track bar
    bool isPassword = false;  // edit: characters are masked
    bool noBG = false;        // edit: transparent look

    static ControlSpec of(const page::StandardElement &element);
};

// A new widget of the control, which takes any size a page gives it.
QWidget *createControl(StandardControl control);
// Styles a (new or reused) widget of the control with the values given.
void configureControl(QWidget *widget, StandardControl control, const ControlSpec &spec);

} // namespace controls
