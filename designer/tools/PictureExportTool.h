#pragma once

#include "Tool.h"

class QAction;

namespace studio {

class PictureExportTab;

// "导出图片": the selected rich rectangle saved as a PNG or JPEG picture, at
// the size and with the effects chosen in the tab.
class PictureExportTool : public Tool {
    Q_OBJECT
public:
    explicit PictureExportTool(const ToolContext &context);

    PictureExportTab &tab() { return *m_tab; }
    void exportPicture();

private:
    ToolContext m_context;
    PictureExportTab *m_tab;
    QAction *m_action;
};

} // namespace studio
