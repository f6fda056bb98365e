/*
 * Edits the selected element's action, stored as the Task attribute, through an editable combo
 * box. showElement fills the list with the project's pages and reads the element's actions. commit
 * writes the typed or chosen text as one undo step. For an element running several actions,
 * picking from the list opens the dialog instead. The label click and the "..." button first
 * commit, then emit dialogWanted.
 */
#include "ActionBox.h"

#include "PageEditor.h"
#include "base/Messages.h"
#include "page/ElementReader.h"
#include "page/ObjectActions.h"
#include "page/PageNames.h"
#include "project/ProjectFiles.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace studio {

namespace {
// The box's text: brown while the object runs several actions, blue otherwise.
constexpr QRgb MultiColour = 0xFFA52A2A;
// Both colours are opaque, with 0xFF in the alpha byte.
constexpr QRgb SingleColour = 0xFF0000FF;
} // namespace

ActionBox::ActionBox(PageEditor &editor, QWidget *parent)
    : QWidget(parent), m_editor(editor), m_box(new QComboBox) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(ui("动作:"));
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    layout->addWidget(label);
    m_box->setObjectName(QStringLiteral("ComboBoxTaskListEdit"));
    m_box->setEditable(true);
    m_box->setInsertPolicy(QComboBox::NoInsert);
    layout->addWidget(m_box, 1);
    auto *more = new QPushButton(QStringLiteral("..."));
    more->setObjectName(QStringLiteral("ActionDialogButton"));
    more->setFixedWidth(30);
    layout->addWidget(more);
    connect(more, &QPushButton::clicked, this, &ActionBox::askForDialog);
    connect(m_box->lineEdit(), &QLineEdit::returnPressed, this, &ActionBox::commit);
    connect(m_box, &QComboBox::activated, this, [this] {
        // Several actions are set in the dialog, not by a page from the list.
        if (m_multi)
            emit dialogWanted();
        else
            commit();
    });
    // Starts empty and disabled until an element is shown.
    showElement(-1, false);
}

void ActionBox::showElement(int xmlId, bool takesActions) {
    m_xmlId = takesActions ? xmlId : -1;
    // Only ids above zero enable the box, so id 0 counts as "none" too.
    setEnabled(m_xmlId > 0);
    // Blocks the box's signals while it is refilled and its text set.
    const QSignalBlocker quiet(m_box);
    m_box->clear();
    if (m_xmlId < 1)
        return;
    // An empty first row lets a choice from the list clear the action.
    m_box->addItem(QString());
    m_box->addItems(projects::pageFiles(m_editor.ProjectRootPath()));
    const page::ObjectActions actions =
        page::ObjectActions::read(page::ElementReader(m_editor.document(), m_xmlId));
    m_multi = actions.isMutiTask;
    m_box->setEditText(actions.Task);
    QPalette palette = m_box->palette();
    palette.setColor(QPalette::Text, QColor::fromRgba(m_multi ? MultiColour : SingleColour));
    m_box->setPalette(palette);
}

void ActionBox::commit() {
    if (m_xmlId < 1)
        return;
    // The id and text are copied into locals and passed by reference to the edit callback.
    const int xmlId = m_xmlId;
    const QString task = m_box->currentText();
    m_editor.edits().changeElements(
        ui(messages::steps::Action), {xmlId},
        [&](page::PageDocument &doc) { doc.setValue(xmlId, page::names::attr::Task, task); });
}

void ActionBox::askForDialog() {
    // What was typed and not yet entered goes into the dialog.
    commit();
    emit dialogWanted();
}

bool ActionBox::eventFilter(QObject *watched, QEvent *event) {
    // A release on the label opens the dialog only while the box is enabled; otherwise the event
    // goes on.
    if (event->type() == QEvent::MouseButtonRelease && isEnabled()) {
        askForDialog();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace studio
