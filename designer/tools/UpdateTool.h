#pragma once

#include "Tool.h"

class QAction;

namespace studio {

class UpdateTab;

// "帮助" › "在线升级": compares the installed versions with the update
// server's. The command stays disabled, as shipped, until a server is set.
class UpdateTool : public Tool {
    Q_OBJECT
public:
    explicit UpdateTool(const ToolContext &context);

    UpdateTab &tab() { return *m_tab; }
    bool isCommandEnabled() const;

    // `MenuItem84Click`.
    void updateCommand();
    // `Button8Click`, and the first check of the command.
    void checkAgain();

private:
    ToolContext m_context;
    UpdateTab *m_tab;
    QAction *m_command;
};

} // namespace studio
