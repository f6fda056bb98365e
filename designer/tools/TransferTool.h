#pragma once

#include "Tool.h"

namespace studio {

class DesignerListener;
class PlayerLink;
class TransferServer;
class TransferTab;

// "程序传送": serves the open project to the panels, answers and finds the
// players on the network and tells them to download it.
class TransferTool : public Tool {
    Q_OBJECT
public:
    explicit TransferTool(const ToolContext &context);

    TransferServer &server() { return *m_server; }
    PlayerLink &players() { return *m_players; }
    TransferTab &tab() { return *m_tab; }

    // Checks the project, serves it, looks for players and shows the tab.
    void transferCommand();

    void windowShown() override;
    void windowClosing() override;

private:
    void startServing();

    ToolContext m_context;
    TransferServer *m_server;
    PlayerLink *m_players;
    DesignerListener *m_listener;
    TransferTab *m_tab;
};

} // namespace studio
