#pragma once

#include "Tool.h"

namespace studio {

class BackgroundColourTab;

// "编辑" › "背景颜色...": the page's background colour or gradient.
class BackgroundColourTool : public Tool {
    Q_OBJECT
public:
    explicit BackgroundColourTool(const ToolContext &context);

    BackgroundColourTab &tab() { return *m_tab; }
    void chooseColour();

private:
    ToolContext m_context;
    BackgroundColourTab *m_tab;
};

} // namespace studio
