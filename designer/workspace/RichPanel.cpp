/*
 * Panel of colour buttons and sliders for a rich rectangle or switch. showElement reads the
 * element into m_values and fills the controls. Each control's handler copies m_values, changes
 * one field and passes the copy to change, which writes it to the element through the editor's
 * undoable edits and then refills the panel. m_filling stops the signals that fill itself raises
 * from being written back as edits.
 */
#include "RichPanel.h"

#include "base/ColourSwatch.h"
#include "base/Messages.h"

#include "PageEditor.h"
#include "page/ElementReader.h"
#include "page/PageNames.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QPushButton>
#include <QSlider>

namespace studio {

RichPanel::RichPanel(PageEditor &editor, QWidget *parent) : QWidget(parent), m_editor(editor) {
    setObjectName(QStringLiteral("RichPanel"));
    // Member pointers let one factory serve every box. The sliders run 0 to 20 for border width, 0
    // to 100 for radius and 0 to 64 for glow width.
    m_background = colourButton(RichBox::Background, &RichPanelValues::background);
    m_border = colourButton(RichBox::Border, &RichPanelValues::border);
    m_gradient = colourButton(RichBox::Gradient, &RichPanelValues::gradient);
    m_borderWidth = slider(RichBox::BorderWidth, &RichPanelValues::borderWidth, 20);
    m_radius = slider(RichBox::Radius, &RichPanelValues::radius, 100);
    m_glow = colourButton(RichBox::Glow, &RichPanelValues::glow);
    m_glowWidth = slider(RichBox::GlowWidth, &RichPanelValues::glowWidth, 64);
    auto *form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(ui("背景"), m_background);
    form->addRow(ui("边色"), m_border);
    form->addRow(ui("渐变"), m_gradient);
    form->addRow(ui("边宽"), m_borderWidth);
    form->addRow(ui("圆角"), m_radius);
    form->addRow(ui("发光"), m_glow);
    form->addRow(ui("光宽"), m_glowWidth);
    // The panel stays hidden until showElement finds a rich element.
    hide();
}

QPushButton *RichPanel::colourButton(RichBox box, QRgb RichPanelValues::*field) {
    auto *button = new QPushButton;
    connect(button, &QPushButton::clicked, this, [this, box, field] {
        // The dialog opens on the current colour, alpha included. A cancelled dialog returns an
        // invalid colour, and nothing changes.
        const QColor chosen = QColorDialog::getColor(QColor::fromRgba(m_values.*field), this,
                                                     QString(), QColorDialog::ShowAlphaChannel);
        if (!chosen.isValid())
            return;
        // The edit works on a copy, so m_values changes only inside change, which may drop the
        // edit.
        RichPanelValues values = m_values;
        values.*field = chosen.rgba();
        change(box, values);
    });
    return button;
}

QSlider *RichPanel::slider(RichBox box, int RichPanelValues::*field, int maximum) {
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, maximum);
    // valueChanged also fires when fill sets the slider. Those calls are dropped by m_filling
    // inside change.
    connect(slider, &QSlider::valueChanged, this, [this, box, field](int value) {
        RichPanelValues values = m_values;
        values.*field = value;
        change(box, values);
    });
    return slider;
}

void RichPanel::showElement(int xmlId) {
    const page::PageDocument &doc = m_editor.document();
    // Ids of 0 or below give an empty name, so the panel hides.
    const QString name = xmlId > 0 ? doc.elementName(xmlId) : QString();
    m_isSwitch = name == QLatin1String(page::names::richSwitch);
    if (!m_isSwitch && name != QLatin1String(page::names::richRect)) {
        // Resetting the id makes change ignore any later edits until a rich element is shown
        // again.
        m_xmlId = -1;
        hide();
        return;
    }
    m_xmlId = xmlId;
    const page::ElementReader element(doc, xmlId);
    m_values = m_isSwitch ? panelOf(page::RichSwitchElement::read(element))
                          : panelOf(page::RichRectElement::read(element));
    fill();
    show();
}

void RichPanel::fill() {
    // While true, the setValue calls below cannot turn into edits.
    m_filling = true;
    paintSwatch(m_background, m_values.background);
    paintSwatch(m_border, m_values.border);
    paintSwatch(m_gradient, m_values.gradient);
    paintSwatch(m_glow, m_values.glow);
    m_borderWidth->setValue(m_values.borderWidth);
    m_radius->setValue(m_values.radius);
    m_glowWidth->setValue(m_values.glowWidth);
    // Border colour is enabled for a switch, where it is the knob, or for a rectangle with a
    // border width above 0. Glow colour is enabled only for a rectangle whose glow width is above
    // 0.
    m_border->setEnabled(isBorderColourEnabled());
    m_glow->setEnabled(isGlowColourEnabled());
    m_filling = false;
}

bool RichPanel::isBorderColourEnabled() const {
    return m_isSwitch || m_values.borderWidth > 0;
}

bool RichPanel::isGlowColourEnabled() const {
    return !m_isSwitch && m_values.glowWidth > 0;
}

void RichPanel::change(RichBox box, const RichPanelValues &values) {
    // Edits are dropped during fill and when no rich element is shown.
    if (m_filling || m_xmlId < 1)
        return;
    m_values = values;
    // Locals fix the element and its kind at the moment the edit starts. The lambda reads them by
    // reference.
    const int xmlId = m_xmlId;
    const bool isSwitch = m_isSwitch;
    m_editor.edits().changeElements(
        ui(messages::steps::Look), {xmlId},
        [&](page::PageDocument &doc) {
            const page::ElementReader element(doc, xmlId);
            if (isSwitch) {
                page::RichSwitchElement toggle = page::RichSwitchElement::read(element);
                editSwitch(toggle, box, values);
                toggle.write(doc, xmlId);
            } else {
                page::RichRectElement rect = page::RichRectElement::read(element);
                editRect(rect, box, values);
                rect.write(doc, xmlId);
            }
        },
        // Each box is a series of its own.
        PageEdits::Objects::Rebuild, RichBoxes + int(box));
    // Refilling updates which colour buttons are enabled. For example, setting border width to 0
    // disables the border colour.
    fill();
}

} // namespace studio
