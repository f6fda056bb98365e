#pragma once

#include "Tool.h"

namespace studio {

class PanelPackaging;

// "工具" › "Android" › "编译": the open project, the player and its Lua
// library packed into a bundle for a panel by the packaging tool.
class PackagingTool : public Tool {
    Q_OBJECT
public:
    explicit PackagingTool(const ToolContext &context);

    PanelPackaging &packaging() { return *m_packaging; }
    void packageCommand();

    void windowClosing() override;

private:
    ToolContext m_context;
    PanelPackaging *m_packaging;
};

} // namespace studio
