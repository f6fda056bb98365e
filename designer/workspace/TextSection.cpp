/*
 * Shows one page element's name, text properties and two opacities in a form, and writes each user
 * change straight back into the document through the editor's edits. showElement fills every box
 * while m_filling is set, so the signals raised by those programmatic changes write nothing back.
 * applyText always writes text, family, size, place and colour together from the current boxes.
 * Name and opacities go one attribute at a time through applyAttribute. Neither writes anything
 * until showElement has been given a valid element id.
 */
#include "TextSection.h"

#include "base/ColourSwatch.h"
#include "base/Messages.h"

#include "PageEditor.h"
#include "page/PageNames.h"
#include "page/ValueForms.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace attr = page::names::attr;

namespace studio {

namespace {

// The smallest font the size slider offers; smaller sizes are left alone.
constexpr int MinimumTextSize = 8;

} // namespace

TextSection::TextSection(PageEditor &editor, int maxTextSize, const QStringList &userFonts,
                         QWidget *parent)
    : QWidget(parent), m_editor(editor), m_name(new QLineEdit), m_text(new QLineEdit),
      m_family(new QComboBox), m_size(new QSlider(Qt::Horizontal)), m_place(new QComboBox),
      m_colourButton(new QPushButton), m_normal(new QSlider(Qt::Horizontal)),
      m_pressed(new QSlider(Qt::Horizontal)) {
    m_name->setObjectName(QStringLiteral("ObjectNameBox"));
    m_text->setObjectName(QStringLiteral("ObjectTextBox"));
    m_name->setPlaceholderText(QStringLiteral("<Auto>"));
    m_family->addItems({QStringLiteral("System"), QStringLiteral("Tahoma"),
                        QStringLiteral("Courier New"), QStringLiteral("Times New Roman"),
                        QStringLiteral("Segoe UI"), QStringLiteral("Areal")});
    m_family->addItems(userFonts);
    // No family is shown at first; showElement later picks the element's family, or none when that
    // family is not in the list.
    m_family->setCurrentIndex(-1);
    // qMax keeps the range valid even for a small limit: a maxTextSize of 4 gives a range of 8 to
    // 8.
    m_size->setRange(MinimumTextSize, qMax(MinimumTextSize, maxTextSize));
    m_size->setValue(20);
    m_place->addItems({QStringLiteral("Center"), QStringLiteral("Bottom"), QStringLiteral("Right"),
                       QStringLiteral("Left"), QStringLiteral("Top")});
    for (QSlider *opacity : {m_normal, m_pressed})
        opacity->setRange(0, 120);
    m_normal->setValue(100);
    m_pressed->setValue(50);

    auto *form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(ui("名称:"), m_name);
    form->addRow(ui("常规:"), m_normal);
    form->addRow(ui("按下:"), m_pressed);
    form->addRow(ui("文字:"), m_text);
    form->addRow(ui("字体:"), m_family);
    form->addRow(ui("大小:"), m_size);
    form->addRow(ui("位置:"), m_place);
    form->addRow(ui("颜色:"), m_colourButton);

    // textEdited fires only on user edits, not on the setText calls in showElement, so filling
    // these two boxes causes no writes.
    connect(m_name, &QLineEdit::textEdited, this, &TextSection::setName);
    connect(m_text, &QLineEdit::textEdited, this, &TextSection::setText);
    // The family has no setter of its own, so picking one goes straight to applyText.
    connect(m_family, &QComboBox::activated, this, [this] { applyText(); });
    connect(m_size, &QSlider::valueChanged, this, &TextSection::setTextSize);
    connect(m_place, &QComboBox::activated, this, &TextSection::setPlace);
    connect(m_normal, &QSlider::valueChanged, this, &TextSection::setNormalOpacity);
    connect(m_pressed, &QSlider::valueChanged, this, &TextSection::setPressedOpacity);
    connect(m_colourButton, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(QColor::fromRgba(m_colour), this, QString(),
                                                     QColorDialog::ShowAlphaChannel);
        // A cancelled dialog returns an invalid colour, which leaves m_colour unchanged.
        if (chosen.isValid())
            setColour(chosen.rgba());
    });
    // Starts with no element, so the section begins disabled and empty.
    showElement(-1);
}

void TextSection::showElement(int xmlId, bool isContainer) {
    // Held for the whole fill, because the setValue calls below emit valueChanged. The setters
    // those signals reach then stop in applyText or applyAttribute.
    m_filling = true;
    m_isContainer = isContainer;
    const page::PageDocument &doc = m_editor.document();
    // Only ids from 1 to childCount() - 1 are kept. Anything else becomes -1, which disables the
    // section and fills it with empty values.
    m_xmlId = xmlId >= 1 && xmlId < doc.childCount() ? xmlId : -1;
    setEnabled(m_xmlId > 0);
    const QString element = m_xmlId > 0 ? doc.elementName(m_xmlId) : QString();
    const TextValues values = m_xmlId > 0 ? readText(doc, m_xmlId) : TextValues();
    // The box being typed in keeps its cursor.
    if (m_text->text() != values.text)
        m_text->setText(values.text);
    const QString name = m_xmlId > 0 ? doc.value(m_xmlId, attr::Name) : QString();
    if (m_name->text() != name)
        m_name->setText(name);
    // findText returns -1 for a family missing from the list, which leaves the box showing no
    // family.
    m_family->setCurrentIndex(m_family->findText(values.family));
    // A size below 8 leaves the slider at its previous value instead of clamping it.
    if (values.size >= MinimumTextSize)
        m_size->setValue(values.size);
    // Clamped to the five place entries, 0 to 4.
    m_place->setCurrentIndex(qBound(0, values.pos, 4));
    m_colour = values.colour;
    paintSwatch(m_colourButton, m_colour);
    // The text box accepts input only for element names that hasText accepts.
    m_text->setEnabled(hasText(element));
    // readInteger is given 100 and 50 as fallbacks, so a missing attribute or no element shows
    // those values.
    m_normal->setValue(
        page::readInteger(m_xmlId > 0 ? doc.value(m_xmlId, attr::Alpha) : QString(), 100));
    m_pressed->setValue(
        page::readInteger(m_xmlId > 0 ? doc.value(m_xmlId, attr::Alpha2) : QString(), 50));
    m_filling = false;
}

void TextSection::applyText() {
    // Elements that hasText rejects get no text written, even when the section is enabled.
    if (m_filling || m_xmlId < 1 || !hasText(m_editor.document().elementName(m_xmlId)))
        return;
    // Every text property is read back from the boxes, so a change to one box rewrites all five
    // values.
    TextValues values;
    values.text = m_text->text();
    values.family = m_family->currentText();
    values.size = m_size->value();
    values.pos = m_place->currentIndex();
    values.colour = m_colour;
    const int xmlId = m_xmlId;
    // Passes the Typing series, so successive text edits join one run. The edited element's
    // objects are rebuilt afterwards.
    m_editor.edits().changeElements(
        ui(messages::steps::Text), {xmlId},
        [&](page::PageDocument &doc) { writeText(doc, xmlId, values); },
        PageEdits::Objects::Rebuild, Typing);
}

void TextSection::applyAttribute(const char *name, const QString &value, int series) {
    // Uses the same guards as applyText but skips the element-name check. series chooses which run
    // the change joins: Typing, NormalOpacity or PressedOpacity.
    if (m_filling || m_xmlId < 1)
        return;
    const int xmlId = m_xmlId;
    m_editor.edits().changeElements(
        ui(messages::steps::Attribute), {xmlId},
        [&](page::PageDocument &doc) { doc.setValue(xmlId, name, value); },
        PageEdits::Objects::Rebuild, series);
}

void TextSection::setText(const QString &text) {
    // From the box's own signal the text already matches. From elsewhere the box is updated first,
    // and that raises no textEdited.
    if (m_text->text() != text)
        m_text->setText(text);
    applyText();
}

void TextSection::setName(const QString &name) {
    if (m_name->text() != name)
        m_name->setText(name);
    // An empty box only clears a name the element has.
    if (name.isEmpty() && !m_editor.document().hasAttribute(m_xmlId, attr::Name))
        return;
    applyAttribute(attr::Name, name, Typing);
}

void TextSection::setTextSize(int size) {
    if (size < MinimumTextSize)
        return;
    // A call from outside only moves the slider. QSlider clamps the value to 8..max, and its
    // valueChanged calls back here with the matching value, which then applies it, so the write
    // happens once.
    if (m_size->value() != size) {
        m_size->setValue(size);
        return;
    }
    applyText();
}

void TextSection::setPlace(int pos) {
    // setCurrentIndex does not emit activated, so the write is made directly here rather than
    // through a signal.
    if (m_place->currentIndex() != pos)
        m_place->setCurrentIndex(pos);
    applyText();
}

void TextSection::setColour(QRgb colour) {
    m_colour = colour;
    applyText();
}

void TextSection::setNormalOpacity(int percent) {
    // As in setTextSize, an outside call only moves the slider and lets valueChanged bring the
    // value back here to apply it.
    if (m_normal->value() != percent) {
        m_normal->setValue(percent);
        return;
    }
    // A background holding a button keeps its own opacity.
    const QString element = m_xmlId > 0 ? m_editor.document().elementName(m_xmlId) : QString();
    // Only Button and richRect elements, when not shown as a container, get the normal opacity
    // written.
    if (m_isContainer || (element != QLatin1String(page::names::Button) &&
                          element != QLatin1String(page::names::richRect)))
        return;
    applyAttribute(attr::Alpha, page::writeInteger(percent), NormalOpacity);
}

void TextSection::setPressedOpacity(int percent) {
    if (m_pressed->value() != percent) {
        m_pressed->setValue(percent);
        return;
    }
    // No element check here: any shown element gets its Alpha2 written.
    applyAttribute(attr::Alpha2, page::writeInteger(percent), PressedOpacity);
}

} // namespace studio
