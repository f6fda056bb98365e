#pragma once

#include "Tool.h"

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
    ToolContext m_context;
    ActionTab *m_tab;
};

} // namespace studio
