#pragma once

#include "Tool.h"
#include "workspace/ObjectAdder.h"

#include <QPoint>

namespace studio {

class StyledButtonTab;

// Picture buttons of the four kinds from a picture and a background: the
// page's popup menu "新建按钮" and the library's "自定义" open its tab.
class StyledButtonTool : public Tool {
    Q_OBJECT
public:
    explicit StyledButtonTool(const ToolContext &context);

    StyledButtonTab &tab() { return *m_tab; }
    // Shows the tab; on "OK" with a button picture, the button is added with
    // its background at the point. Its XML id, or -1.
    int newButton(const QPoint &at);

private:
    ToolContext m_context;
    ObjectAdder m_adder;
    StyledButtonTab *m_tab;
};

} // namespace studio
