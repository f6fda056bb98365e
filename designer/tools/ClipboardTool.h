#pragma once

#include "Tool.h"

namespace studio {

class ObjectClipboard;

// "复制", "粘贴" and "克隆", in the edit menu with their keys and in the
// popup menu of the page, where a paste goes to the point the menu was
// opened at.
class ClipboardTool : public Tool {
    Q_OBJECT
public:
    explicit ClipboardTool(const ToolContext &context);

    ObjectClipboard &clipboard() { return *m_clipboard; }

private:
    ObjectClipboard *m_clipboard;
};

} // namespace studio
