#pragma once

#include "Tool.h"

class QListWidget;
class QPushButton;

namespace studio {

class NetworkCheck;

// "帮助" › "网络检测": why a panel or the controller cannot be reached.
class NetworkCheckTool : public Tool {
    Q_OBJECT
public:
    explicit NetworkCheckTool(const ToolContext &context);

    NetworkCheck &check() { return *m_check; }
    QWidget *tab() { return m_tab; }
    QListWidget &results() { return *m_results; }
    bool isCheckEnabled() const;

    // `MenuItem18Click`.
    void networkCommand();
    // "检查网络情况".
    void checkNetwork();

    void windowClosing() override;

private:
    ToolContext m_context;
    NetworkCheck *m_check;
    QWidget *m_tab;
    QListWidget *m_results;
    QPushButton *m_start;
};

} // namespace studio
