/*
 * Builds the action editor. The list of five kinds on the left drives a stacked area whose page
 * index equals the kind's row, so KindRows, the addWidget order and the actions::Kind values must
 * agree. show() loads a Form into the widgets, and form() reads them back over a copy of the form
 * shown. Line breaks are "\n" in the editors and "\r\n" in the form. Command listing is served
 * from outside: the tab emits commandsWanted, and the owner answers with showCommands,
 * showCommandError and setCommandsLoading. A clicked row leaves as commandChosen and returns
 * through putCommand, which fills the press or release box according to the focus the event filter
 * recorded.
 */
#include "ActionTab.h"

#include "DialogButtons.h"

#include "CodeEditor.h"
#include "SerialPanel.h"
#include "base/Messages.h"
#include "project/CodeCheck.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace studio {

namespace {

// Row i of KindRows is kind i. The caption goes into the kinds list, and the description is shown
// above the area when that kind is shown.
struct KindRow {
    const char *caption;
    const char *description;
};
// By the kinds' rows.
const KindRow KindRows[] = {
    {"中控程序", "关联中控主机上的程序"},
    {"切换页面", "切换到指定页面,其中index.ui是程序的首页."},
    {"本地代码", "在触摸屏本机上运行逻辑代码"},
    {"按钮特效", "在触摸屏上触发特定动画特效"},
    {"按下事件", "当按键被按下时候,运行的代码(自定义)"},
};
// Opaque ARGB colours for markKinds: kinds holding a setting are drawn in blue, the others in
// black.
constexpr QRgb SetKind = 0xFF0000FF;
constexpr QRgb UnsetKind = 0xFF000000;
// Longer command lists get a filter box.
constexpr int FilteredAbove = 20;

} // namespace

ActionTab::ActionTab(const QStringList &effects, const QStringList &tips, QWidget *parent)
    : QWidget(parent), m_kinds(new QListWidget), m_description(new QLabel),
      m_multi(new QCheckBox(ui("启用复合指令"))), m_multiHint(new QLabel(ui("执行复合指令"))),
      m_lua(new QCheckBox(ui("专家引擎"))), m_areas(new QStackedWidget), m_task(new QLineEdit),
      m_serial(new SerialPanel), m_commands(new QListWidget), m_commandFilter(new QLineEdit),
      m_commandError(new QLabel), m_loading(new QLabel(ui("正在读取中控程序..."))),
      m_switchResetLabel(new QLabel(ui("弹起动作:"))), m_switchReset(new QLineEdit),
      m_pages(new QListWidget), m_code(new CodeEditor(tips, true)), m_codeCheck(new QLabel),
      m_effect(new QLineEdit), m_onPress(new CodeEditor(tips, false)) {
    m_kinds->setObjectName(QStringLiteral("ActionKinds"));
    m_multi->setObjectName(QStringLiteral("MultiAction"));
    m_task->setObjectName(QStringLiteral("PressAction"));
    m_switchReset->setObjectName(QStringLiteral("ReleaseAction"));
    m_pages->setObjectName(QStringLiteral("ActionPages"));
    m_code->setObjectName(QStringLiteral("ActionCode"));
    m_effect->setObjectName(QStringLiteral("EffectParameter"));
    m_onPress->setObjectName(QStringLiteral("PressCode"));
    // Rows are added in KindRows order, so row i of m_kinds is kind i.
    for (const KindRow &row : KindRows)
        m_kinds->addItem(ui(row.caption));
    m_kinds->setFixedWidth(140);

    // Stack page i must be the area of kind i: controller task, pages, local code, effect, press
    // code.
    m_areas->addWidget(taskArea());
    m_areas->addWidget(m_pages);
    m_areas->addWidget(codeArea());
    m_areas->addWidget(effectArea(effects));
    m_areas->addWidget(m_onPress);

    auto *top = new QHBoxLayout;
    top->addWidget(m_multi);
    top->addWidget(m_multiHint);
    top->addStretch(1);
    top->addWidget(m_lua);
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_kinds);
    middle->addWidget(m_areas, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_description);
    layout->addLayout(middle, 1);
    layout->addLayout(okCancelRow(this));

    // currentRowChanged gives -1 when the list has no current row. showKind ignores such values.
    connect(m_kinds, &QListWidget::currentRowChanged, this,
            [this](int row) { showKind(actions::Kind(row)); });
    connect(m_multi, &QCheckBox::toggled, this, &ActionTab::showMulti);
    connect(m_lua, &QCheckBox::toggled, this, &ActionTab::useLanguage);
}

// Builds the controller-task page from top to bottom: the press box with a "..." button, the
// release row, the loading/error/reload line, the filter, the command list and the serial panel.
QWidget *ActionTab::taskArea() {
    auto *area = new QWidget;
    auto *layout = new QVBoxLayout(area);
    auto *form = new QFormLayout;
    auto *pressRow = new QHBoxLayout;
    pressRow->addWidget(m_task, 1);
    auto *serial = new QPushButton(QStringLiteral("..."));
    serial->setObjectName(QStringLiteral("SerialPanelButton"));
    serial->setFixedWidth(30);
    pressRow->addWidget(serial);
    // The label names the box for screen readers and the keyboard.
    auto *pressLabel = new QLabel(ui("按下动作："));
    pressLabel->setBuddy(m_task);
    form->addRow(pressLabel, pressRow);
    // This row is hidden by show() unless the object is switch-like.
    form->addRow(m_switchResetLabel, m_switchReset);
    layout->addLayout(form);
    m_commands->setObjectName(QStringLiteral("CommandList"));
    m_commandError->setObjectName(QStringLiteral("CommandError"));
    m_commandError->setWordWrap(true);
    auto *reload = new QPushButton(QStringLiteral("⟳"));
    reload->setObjectName(QStringLiteral("ReloadCommands"));
    reload->setFixedWidth(30);
    auto *status = new QHBoxLayout;
    status->addWidget(m_loading);
    status->addWidget(m_commandError, 1);
    status->addWidget(reload);
    layout->addLayout(status);
    m_commandFilter->setObjectName(QStringLiteral("CommandFilter"));
    m_commandFilter->setPlaceholderText(ui(messages::FilterCommands));
    m_commandFilter->setClearButtonEnabled(true);
    m_commandFilter->hide();
    connect(m_commandFilter, &QLineEdit::textChanged, this, &ActionTab::filterCommands);
    layout->addWidget(m_commandFilter);
    layout->addWidget(m_commands, 1);
    m_loading->hide();
    // The reload button always asks the controller anew. Choosing the kind reuses the kept list.
    connect(reload, &QPushButton::clicked, this, [this] { emit commandsWanted(true); });
    connect(m_commands, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { emit commandChosen(m_commands->row(item)); });
    // Both boxes report focus changes to eventFilter, which records which one putCommand should
    // fill.
    m_task->installEventFilter(this);
    m_switchReset->installEventFilter(this);
    m_serial->setObjectName(QStringLiteral("SerialPanel"));
    m_serial->hide();
    layout->addWidget(m_serial);
    connect(serial, &QPushButton::clicked, m_serial, &QWidget::show);
    // A task built in the serial panel replaces the press box's text.
    connect(m_serial, &SerialPanel::taskMade, m_task, &QLineEdit::setText);
    connect(m_serial, &SerialPanel::testWanted, this, &ActionTab::controllerTestWanted);
    return area;
}

// The code editor takes two thirds of the width and its tip list one third. Below them sit the
// check button and its result.
QWidget *ActionTab::codeArea() {
    auto *area = new QWidget;
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *code = new QHBoxLayout;
    code->addWidget(m_code, 2);
    code->addWidget(m_code->tipList(), 1);
    layout->addLayout(code, 1);
    auto *check = new QPushButton(ui(messages::code::CheckCode));
    check->setObjectName(QStringLiteral("CheckCode"));
    m_codeCheck->setObjectName(QStringLiteral("CodeCheckResult"));
    m_codeCheck->setWordWrap(true);
    m_codeCheck->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *row = new QHBoxLayout;
    row->addWidget(check);
    row->addWidget(m_codeCheck, 1);
    layout->addLayout(row);
    connect(check, &QPushButton::clicked, this, &ActionTab::checkCode);
    // Any edit clears the verdict, so a result never describes code that has since changed.
    connect(m_code, &QPlainTextEdit::textChanged, m_codeCheck, &QLabel::clear);
    return area;
}

// Checks with the language the expert-engine box selects. A problem marks its line in the editor,
// and the result label names the line and the text; no problem shows the "fine" message.
void ActionTab::checkCode() {
    const std::optional<code::CodeProblem> problem = code::checkCode(
        m_code->toPlainText(), m_lua->isChecked() ? code::Language::Lua : code::Language::Line);
    if (!problem) {
        m_codeCheck->setText(ui(messages::code::CodeFine));
        return;
    }
    m_code->markLine(problem->line);
    m_codeCheck->setText(ui(messages::code::ProblemAtLine).arg(problem->line).arg(problem->text));
}

// Both editors always switch together, so local code and press code are checked and tipped in one
// language.
void ActionTab::useLanguage(bool lua) {
    const code::Language language = lua ? code::Language::Lua : code::Language::Line;
    m_code->setLanguage(language);
    m_onPress->setLanguage(language);
}

QWidget *ActionTab::effectArea(const QStringList &effects) {
    auto *area = new QWidget;
    auto *layout = new QVBoxLayout(area);
    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("Effects"));
    list->addItems(effects);
    // A clicked effect only fills the parameter box. form() reads the box, not the list selection.
    connect(list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { m_effect->setText(item->text()); });
    layout->addWidget(list, 1);
    auto *parameter = new QFormLayout;
    parameter->addRow(ui("特效参数："), m_effect);
    layout->addLayout(parameter);
    return area;
}

// Order matters. m_shown is set first, so form() keeps what this tab does not edit.
// m_releaseChosen is cleared, so commands go to the press box until the release box gets focus.
// showMulti runs before the kind is chosen, so hidden rows are already set. The kind comes last,
// because showKind may emit commandsWanted.
void ActionTab::show(const actions::Form &form, const QStringList &pages) {
    m_shown = form;
    m_serial->hide();
    m_releaseChosen = false;
    m_multi->setVisible(form.multiOffered);
    m_multi->setChecked(form.multi);
    showMulti(form.multi);
    m_switchResetLabel->setVisible(form.switchLike);
    m_switchReset->setVisible(form.switchLike);
    m_switchReset->setText(form.switchReset);
    m_task->setText(form.task);
    m_lua->setChecked(form.lua);
    useLanguage(form.lua);
    // The form stores "\r\n"; the editor works with "\n". form() converts back.
    m_code->setPlainText(QString(form.code).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_effect->setText(form.effect);
    m_onPress->setPlainText(
        QString(form.onPress).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_pages->clear();
    // The empty first row stands for "no page".
    m_pages->addItem(QString());
    m_pages->addItems(pages);
    const QList<QListWidgetItem *> page = m_pages->findItems(form.page, Qt::MatchExactly);
    // An empty page, or one not among `pages`, selects the empty row. For example, "old.ui"
    // missing from the project gives row 0.
    m_pages->setCurrentItem(page.isEmpty() || form.page.isEmpty() ? m_pages->item(0)
                                                                  : page.constFirst());
    markKinds(form);
    // A form with no kind opens on the controller task.
    const actions::Kind kind = form.kind == actions::NoKind ? actions::ControllerTask : form.kind;
    m_kinds->setCurrentRow(kind);
    // setCurrentRow emits nothing when the row is unchanged, so the area and description are set
    // here directly.
    showKind(kind);
}

// The effect and press-code rows are listed only with multi-action on.
void ActionTab::showMulti(bool on) {
    // Effects and press code belong to several actions at once.
    m_multiHint->setVisible(on);
    for (int row : {actions::Effect, actions::OnPress})
        m_kinds->item(row)->setHidden(!on);
    // This relies on Effect and OnPress being the last rows. If one was current when multi is
    // switched off, the list falls back to the controller task.
    if (!on && m_kinds->currentRow() >= actions::Effect)
        m_kinds->setCurrentRow(actions::ControllerTask);
}

void ActionTab::showKind(actions::Kind kind) {
    // Values outside the five kinds, such as -1 from a cleared list, are ignored.
    if (kind < actions::ControllerTask || kind > actions::OnPress)
        return;
    // Showing the task page asks for commands without forcing a fresh download.
    if (kind == actions::ControllerTask)
        emit commandsWanted(false);
    m_code->hideTips();
    m_areas->setCurrentIndex(kind);
    m_description->setText(ui(KindRows[kind].description));
    // The expert-engine box only concerns local code, so it is shown with that kind alone.
    m_lua->setVisible(kind == actions::LocalCode);
    if (kind == actions::LocalCode)
        m_code->setFocus();
    if (kind == actions::OnPress)
        m_onPress->setFocus();
}

void ActionTab::markKinds(const actions::Form &form) {
    // Indexed by row, so the kinds list must hold no more than these five rows. A form with only
    // code set paints row 2 blue and the rest black.
    const bool held[] = {!form.task.isEmpty(), !form.page.isEmpty(), !form.code.isEmpty(),
                         !form.effect.isEmpty(), !form.onPress.isEmpty()};
    for (int row = 0; row < m_kinds->count(); ++row)
        m_kinds->item(row)->setForeground(QColor::fromRgba(held[row] ? SetKind : UnsetKind));
}

actions::Form ActionTab::form() const {
    // Starting from m_shown carries over every field this tab does not touch.
    actions::Form form = m_shown;
    // When multi is not offered, the hidden box may still be checked from show(), so it only
    // counts if offered.
    form.multi = form.multiOffered && m_multi->isChecked();
    form.kind = actions::Kind(m_kinds->currentRow());
    form.task = m_task->text();
    form.switchReset = m_switchReset->text();
    // No current row, or the empty first row, both give an empty page.
    form.page = m_pages->currentItem() ? m_pages->currentItem()->text() : QString();
    // What the user typed keeps its line breaks as the panel stores them.
    form.code = m_code->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    form.lua = m_lua->isChecked();
    form.effect = m_effect->text();
    form.onPress = m_onPress->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    return form;
}

// Row 0 is the empty row and gets no tooltip. Every other row's tooltip is its task, which the
// filter also searches.
void ActionTab::showCommands(const CommandList &commands, int chosenRow) {
    m_commands->clear();
    m_commands->addItems(commands.rows());
    for (int row = 1; row < m_commands->count(); ++row)
        m_commands->item(row)->setToolTip(commands.linkOfRow(row));
    m_commands->setCurrentRow(chosenRow);
    // Clearing a non-empty filter fires textChanged with "", which unhides every row, so a new
    // list never starts half-filtered.
    m_commandFilter->clear();
    m_commandFilter->setVisible(commands.size() > FilteredAbove);
    // A successful list clears any earlier error.
    showCommandError(QString());
}

// A row stays visible when its caption or its task contains the text, ignoring case. An empty text
// matches every row.
void ActionTab::filterCommands(const QString &text) {
    // The empty row stays: it is how a task is taken away.
    for (int row = 1; row < m_commands->count(); ++row) {
        QListWidgetItem *item = m_commands->item(row);
        item->setHidden(!item->text().contains(text, Qt::CaseInsensitive) &&
                        !item->toolTip().contains(text, Qt::CaseInsensitive));
    }
}

void ActionTab::showCommandError(const QString &text) {
    m_commandError->setText(text);
    m_commandError->setVisible(!text.isEmpty());
}

void ActionTab::setCommandsLoading(bool loading) {
    m_loading->setVisible(loading);
}

void ActionTab::putCommand(const QString &task) {
    (m_releaseChosen && m_switchReset->isVisibleTo(this) ? m_switchReset : m_task)->setText(task);
}

QString ActionTab::currentTask() const {
    return m_task->text();
}

bool ActionTab::eventFilter(QObject *watched, QEvent *event) {
    // Focus entering the press box clears the flag, and focus entering the release box sets it.
    // Only those two boxes are watched.
    if (event->type() == QEvent::FocusIn)
        m_releaseChosen = watched == m_switchReset;
    return QWidget::eventFilter(watched, event);
}

} // namespace studio
