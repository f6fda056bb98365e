#pragma once

#include "Tool.h"

namespace studio {

class NewProjectTab;

// "文件" › "新建" › "项目": a project from a device and one of its templates.
class NewProjectTool : public Tool {
    Q_OBJECT
public:
    explicit NewProjectTool(const ToolContext &context);

    NewProjectTab &tab() { return *m_tab; }

private:
    NewProjectTab *m_tab;
};

} // namespace studio
