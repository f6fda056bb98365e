#pragma once

#include "Tool.h"

class QLabel;

namespace studio {

// "帮助" › "关于": the version, and the logo that, clicked often enough,
// turns administrator mode on for the rest of the run.
class AboutTool : public Tool {
    Q_OBJECT
public:
    // Releases of a mouse button on the logo that switch administrator mode on.
    static constexpr int AdminClicks = 7;

    explicit AboutTool(const ToolContext &context);

    QWidget *tab() { return m_tab; }
    QLabel &logo() { return *m_logo; }
    bool isAdminLabelShown() const;

    // `MenuItem19Click`.
    void aboutCommand();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ToolContext m_context;
    QWidget *m_tab;
    QLabel *m_logo;
    QLabel *m_admin;
    int m_logoClicks = 0;
};

} // namespace studio
