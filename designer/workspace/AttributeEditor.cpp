/*
 * Lists one element's attributes as name/value rows and writes each edited value back to the page.
 * showElement rebuilds the table, with m_filling set so the rebuild is not taken for user edits. A
 * value edit reaches rowEdited, which checks it with attributes::check. A refusal puts back the
 * page's value; an accepted value becomes one undo step and the table is rebuilt. Settings mode
 * hides some names and uses its own read-only rule.
 */
#include "AttributeEditor.h"
#include "base/Messages.h"

#include "AttributeRules.h"
#include "PageEditor.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace studio {

AttributeEditor::AttributeEditor(PageEditor &editor, Kind kind, QWidget *parent)
    : QWidget(parent), m_editor(editor), m_kind(kind), m_rows(new QTableWidget(0, 2)),
      m_hint(new QLabel) {
    // The kind only picks the object name and the hidden and read-only rules.
    setObjectName(kind == Kind::Object ? QStringLiteral("ListBoxXMLDesigner")
                                       : QStringLiteral("ListBoxUserData"));
    m_rows->horizontalHeader()->hide();
    m_rows->verticalHeader()->hide();
    m_rows->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_rows->verticalHeader()->setDefaultSectionSize(35);
    m_hint->setStyleSheet(QStringLiteral("color: #C00000;"));
    m_hint->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_rows);
    layout->addWidget(m_hint);
    // Only value-column edits made outside a fill count.
    connect(m_rows, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!m_filling && column == 1)
            rowEdited(row);
    });
}

void AttributeEditor::showElement(int xmlId) {
    m_filling = true;
    m_xmlId = xmlId;
    m_rows->setRowCount(0);
    const page::PageDocument &doc = m_editor.document();
    // An id outside the document leaves the table empty.
    if (xmlId >= 0 && xmlId < doc.childCount()) {
        for (const QString &name : doc.attributeNames(xmlId)) {
            const bool settings = m_kind == Kind::Settings;
            // A name already in the table is skipped, so the first occurrence is kept.
            if ((settings && attributes::isHiddenSetting(name)) || rowOf(name) >= 0)
                continue;
            const bool readOnly =
                settings ? attributes::isReadOnlySetting(name) : attributes::isReadOnly(name);
            const int row = m_rows->rowCount();
            m_rows->insertRow(row);
            auto *label = new QTableWidgetItem(name);
            label->setFlags(Qt::ItemIsEnabled);
            auto *value = new QTableWidgetItem(doc.value(xmlId, name.toUtf8().constData()));
            // Read-only values get no flags at all, so isEnabled reports false for them and edit
            // refuses them.
            value->setFlags(readOnly
                                ? Qt::NoItemFlags
                                : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            m_rows->setItem(row, 0, label);
            m_rows->setItem(row, 1, value);
        }
    }
    m_filling = false;
}

int AttributeEditor::rowOf(const QString &name) const {
    for (int row = 0; row < m_rows->rowCount(); ++row) {
        if (m_rows->item(row, 0)->text() == name)
            return row;
    }
    return -1;
}

QStringList AttributeEditor::names() const {
    QStringList out;
    for (int row = 0; row < m_rows->rowCount(); ++row)
        out.append(m_rows->item(row, 0)->text());
    return out;
}

QString AttributeEditor::valueOf(const QString &name) const {
    const int row = rowOf(name);
    return row < 0 ? QString() : m_rows->item(row, 1)->text();
}

bool AttributeEditor::isEnabled(const QString &name) const {
    const int row = rowOf(name);
    return row >= 0 && (m_rows->item(row, 1)->flags() & Qt::ItemIsEditable);
}

QString AttributeEditor::hint() const {
    return m_hint->text();
}

bool AttributeEditor::edit(const QString &name, const QString &typed) {
    const int row = rowOf(name);
    if (row < 0 || !isEnabled(name))
        return false;
    // setText fires cellChanged, and rowEdited sets m_refused before this returns. For a refused
    // value the result is false and the row again shows the page's value.
    m_rows->item(row, 1)->setText(typed);
    return !m_refused;
}

void AttributeEditor::rowEdited(int row) {
    const QString name = m_rows->item(row, 0)->text();
    const QString typed = m_rows->item(row, 1)->text();
    const attributes::Checked checked = attributes::check(name, typed);
    m_hint->setText(checked.hint);
    // Kept for edit, which reads it right after setting the text.
    m_refused = checked.refused;
    const int xmlId = m_xmlId;
    if (checked.refused) {
        // The row shows the page's value again.
        m_filling = true;
        m_rows->item(row, 1)->setText(m_editor.document().value(xmlId, name.toUtf8().constData()));
        m_filling = false;
        return;
    }
    m_editor.edits().changeElements(
        ui(messages::steps::Attribute), {xmlId},
        [&](page::PageDocument &doc) {
            doc.setValue(xmlId, name.toUtf8().constData(), checked.value);
        },
        PageEdits::Objects::Rebuild);
    // Rebuilds the rows from the page, so the table shows the value as stored.
    showElement(xmlId);
}

} // namespace studio
