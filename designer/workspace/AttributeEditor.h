#pragma once

#include <QWidget>

class QLabel;
class QTableWidget;

namespace studio {

class PageEditor;

// A list of an element's attributes, one editable row each, in document
// order: the advanced attribute editor of the selected object
// (`ListBoxXMLDesigner`) or the page settings (`ListBoxUserData`). A typed
// value goes to the page as one undo step once it is of its attribute's
// form; otherwise the row goes back and a hint says why.
class AttributeEditor : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Object, Settings };

    AttributeEditor(PageEditor &editor, Kind kind, QWidget *parent = nullptr);

    // Fills the rows from the element; -1 empties the list.
    void showElement(int xmlId);
    QStringList names() const;
    QString valueOf(const QString &name) const;
    bool isEnabled(const QString &name) const;
    QString hint() const;
    // As the user types a value into a row and leaves it; false when refused.
    bool edit(const QString &name, const QString &typed);

private:
    void rowEdited(int row);
    int rowOf(const QString &name) const;

    PageEditor &m_editor;
    Kind m_kind;
    QTableWidget *m_rows;
    QLabel *m_hint;
    int m_xmlId = -1;
    bool m_filling = false;
    bool m_refused = false;
};

} // namespace studio
