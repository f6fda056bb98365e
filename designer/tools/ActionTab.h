#pragma once

#include "net/CommandList.h"
#include "project/ActionRules.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace studio {

class CodeEditor;
class SerialPanel;

// Tab 4 of the tools window, "Action List": the kinds of action on the
// left, each with the area it is set in, and whether the object runs
// several at once.
class ActionTab : public QWidget {
    Q_OBJECT
public:
    // The effects offered, one text each, and the code tips, one call each.
    ActionTab(const QStringList &effects, const QStringList &tips, QWidget *parent = nullptr);

    // Shows the form; `pages` are the project's page files.
    void show(const actions::Form &form, const QStringList &pages);
    // The form as the user left it.
    actions::Form form() const;

    // `ShowActionType`: the area of that kind.
    void showKind(actions::Kind kind);
    // `SetListBoxMenu`: the kinds that hold settings in blue, the others black.
    void markKinds(const actions::Form &form);

    // The controller's commands, one row each with its task as the tip,
    // and that row chosen; a filter box above them when they are many.
    void showCommands(const CommandList &commands, int chosenRow);
    // Why there are no commands; empty hides the text.
    void showCommandError(const QString &text);
    void setCommandsLoading(bool loading);
    // A command's task goes into the release-action box when that had the
    // keyboard last, else into the press-action box.
    void putCommand(const QString &task);
    // The task the command list starts from: the press action.
    QString currentTask() const;

signals:
    void okClicked();
    void cancelClicked();
    // The serial panel's "测试": this task is to reach the controller.
    void controllerTestWanted(const QString &task);
    // The controller's commands are to be listed; `fresh` asks them anew.
    void commandsWanted(bool fresh);
    void commandChosen(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *taskArea();
    QWidget *codeArea();
    // "检查代码": the first problem named and its line marked.
    void checkCode();
    void useLanguage(bool lua);
    QWidget *effectArea(const QStringList &effects);
    void showMulti(bool on);
    void filterCommands(const QString &text);

    actions::Form m_shown;
    QListWidget *m_kinds;
    QLabel *m_description;
    QCheckBox *m_multi;
    QLabel *m_multiHint;
    QCheckBox *m_lua;
    QStackedWidget *m_areas;
    QLineEdit *m_task;
    SerialPanel *m_serial;
    QListWidget *m_commands;
    QLineEdit *m_commandFilter;
    QLabel *m_commandError;
    QLabel *m_loading;
    // `isModifyPressTask`: the release-action box had the keyboard last.
    bool m_releaseChosen = false;
    QLabel *m_switchResetLabel;
    QLineEdit *m_switchReset;
    QListWidget *m_pages;
    CodeEditor *m_code;
    QLabel *m_codeCheck;
    QLineEdit *m_effect;
    CodeEditor *m_onPress;
};

} // namespace studio
