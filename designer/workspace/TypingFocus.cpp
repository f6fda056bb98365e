/*
 * Reports whether a widget is a line edit, spin box or either text-area kind, trying a
 * qobject_cast against each in turn.
 */
#include "TypingFocus.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace studio {

bool takesTyping(const QWidget *widget) {
    return qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
}

} // namespace studio
