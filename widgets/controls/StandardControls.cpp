/*
 * Turns standard page elements into toolkit widgets. standardControlOf picks the control for an
 * element name from a table. createControl builds a fresh widget for that control. ControlSpec::of
 * copies the element's values, and configureControl applies them. configureControl sets every
 * property it handles both ways, because it may run again on a widget reused from an earlier page.
 * It casts statically, so the control passed in must be the one the widget was created with.
 */
#include "controls/StandardControls.h"

#include "page/PageNames.h"
#include "page/StandardElements.h"

#include <QCheckBox>
#include <QColor>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace controls {

namespace {

struct ControlElement {
    const char *element;
    StandardControl control;
};
// Names are compared exactly; a name that is not in the table gives no control.
constexpr ControlElement ControlElements[] = {
    {page::names::OButton, StandardControl::PushButton},
    {page::names::Switch, StandardControl::Switch},
    {page::names::TrackBar, StandardControl::TrackBar},
    {page::names::CheckBox, StandardControl::CheckBox},
    {page::names::ProgressBar, StandardControl::ProgressBar},
    {page::names::Edit, StandardControl::Edit},
    {page::names::ListBox, StandardControl::ListBox},
    {page::names::SpinBox, StandardControl::SpinBox},
    {page::names::CalendarEdit, StandardControl::DateEdit},
};

// The toolkit's switch: a two-state button that looks like a sliding switch.
QPushButton *createSwitch() {
    auto *button = new QPushButton;
    // A checkable button keeps its state between clicks, and the :checked rule below draws that
    // state.
    button->setCheckable(true);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #8a8a8a; border-radius: 10px; background: #d0d0d0; }"
        "QPushButton:checked { background: #3a8ee6; border-color: #2b6cb0; }"));
    return button;
}

QWidget *createWidget(StandardControl control) {
    switch (control) {
    case StandardControl::PushButton:
        return new QPushButton;
    case StandardControl::Switch:
        return createSwitch();
    case StandardControl::TrackBar:
        return new QSlider(Qt::Horizontal);
    case StandardControl::CheckBox:
        return new QCheckBox;
    case StandardControl::ProgressBar:
        return new QProgressBar;
    case StandardControl::Edit:
        return new QLineEdit;
    case StandardControl::ListBox:
        return new QListWidget;
    case StandardControl::SpinBox:
        return new QSpinBox;
    case StandardControl::DateEdit: {
        // The date edit starts at today's date, and its calendar opens as a popup.
        auto *edit = new QDateEdit(QDate::currentDate());
        edit->setCalendarPopup(true);
        return edit;
    }
    }
    return nullptr;
}

// Only the edit takes the element's colour; its transparent look drops the
// frame and background so the page shows through.
QString editStyleSheet(QRgb colour, bool noBG) {
    // QRgb keeps alpha in its top byte. The default 0xFF000000 yields "rgba(0, 0, 0, 255)", which
    // is opaque black.
    const QColor c = QColor::fromRgba(colour);
    QString sheet = QStringLiteral("QLineEdit { color: rgba(%1, %2, %3, %4);")
                        .arg(c.red())
                        .arg(c.green())
                        .arg(c.blue())
                        .arg(c.alpha());
    if (noBG)
        sheet += QStringLiteral(" background: transparent; border: none;");
    return sheet + QStringLiteral(" }");
}

} // namespace

std::optional<StandardControl> standardControlOf(const QString &elementName) {
    for (const ControlElement &entry : ControlElements) {
        if (elementName == QLatin1String(entry.element))
            return entry.control;
    }
    return std::nullopt;
}

ControlSpec ControlSpec::of(const page::StandardElement &element) {
    ControlSpec spec;
    // The font size is copied unconverted; configureControl turns it into pixels.
    spec.title = element.text;
    spec.fontSize = element.size;
    spec.colour = element.colour;
    spec.repeatClick = element.repeatClick;
    spec.vertical = element.vertical;
    spec.isPassword = element.isPassword;
    spec.noBG = element.noBG;
    return spec;
}

QWidget *createControl(StandardControl control) {
    QWidget *widget = createWidget(control);
    // Pages give controls any size, smaller than the toolkit would choose.
    widget->setMinimumSize(0, 0);
    return widget;
}

void configureControl(QWidget *widget, StandardControl control, const ControlSpec &spec) {
    QFont font = widget->font();
    // The font is applied to every control, including those that get nothing else below.
    font.setPixelSize(page::standardFontSize(spec.fontSize));
    widget->setFont(font);
    // Only push buttons, track bars, check boxes and edits take more. The switch, progress bar,
    // list, spin box and date edit keep their defaults.
    switch (control) {
    case StandardControl::PushButton: {
        auto *button = static_cast<QPushButton *>(widget);
        button->setText(spec.title);
        button->setAutoRepeat(spec.repeatClick);
        break;
    }
    case StandardControl::TrackBar:
        // Both orientations are set explicitly, so a reused vertical slider turns horizontal
        // again.
        static_cast<QSlider *>(widget)->setOrientation(spec.vertical ? Qt::Vertical
                                                                     : Qt::Horizontal);
        break;
    case StandardControl::CheckBox:
        static_cast<QCheckBox *>(widget)->setText(spec.title);
        break;
    case StandardControl::Edit: {
        auto *edit = static_cast<QLineEdit *>(widget);
        // The echo mode is reset to normal as well, so a password edit reused for a plain field
        // shows its text.
        edit->setEchoMode(spec.isPassword ? QLineEdit::Password : QLineEdit::Normal);
        // Setting even the same sheet polishes the control again, the
        // costliest step of showing a pooled control on the next page.
        const QString sheet = editStyleSheet(spec.colour, spec.noBG);
        if (edit->styleSheet() != sheet)
            edit->setStyleSheet(sheet);
        // The title becomes the edit's text and replaces whatever a reused widget held.
        edit->setText(spec.title);
        break;
    }
    default:
        break;
    }
}

} // namespace controls
