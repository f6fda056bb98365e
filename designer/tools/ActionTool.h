#pragma once

#include "Tool.h"
#include "net/CommandList.h"
#include "project/ActionRules.h"

namespace studio {

class ActionTab;

// "指定动作...": the selected object's action set in the "Action List" tab;
// OK writes it into the object's element as one undo step.
class ActionTool : public Tool {
    Q_OBJECT
public:
    explicit ActionTool(const ToolContext &context);

    ActionTab &tab() { return *m_tab; }
    // False when nothing was written: no object that takes actions is
    // selected (the user is told), or the dialog was cancelled.
    bool assignAction();

private:
    // False, with the user told why, for a form a page file cannot hold.
    bool storable(const actions::Form &form) const;
    // `LoadTaskListFromServer`: from the kept list unless it is empty or
    // `fresh` asks the controller anew.
    void listCommands(bool fresh);
    void takeCommands(const QByteArray &body, const QString &error);

    ToolContext m_context;
    ActionTab *m_tab;
    // What the controller listed last, kept while the designer runs.
    CommandList m_commands;
    CommandListDownload m_download;
    QString m_host;
};

} // namespace studio
