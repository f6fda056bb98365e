#pragma once

#include "Tool.h"
#include "net/DeviceList.h"

namespace studio {

class DeviceConfigLink;
class DeviceConfigTab;

// "工具" › "配置中控网络": finds the controllers and sets their addresses.
// Its listener is open only while its tab is shown.
class DeviceConfigTool : public Tool {
    Q_OBJECT
public:
    explicit DeviceConfigTool(const ToolContext &context);

    DeviceConfigTab &tab() { return *m_tab; }
    DeviceConfigLink &link() { return *m_link; }

    // `MenuItem87Click`.
    void deviceCommand();

    void windowClosing() override;

private:
    void saveCsv(const QString &csv);

    ToolContext m_context;
    DeviceList m_devices;
    DeviceConfigLink *m_link;
    DeviceConfigTab *m_tab;
};

} // namespace studio
