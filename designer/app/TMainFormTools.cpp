/*
 * Creates the window's tools in a fixed order and links two panel signals to the tools that answer
 * them. Each tool gets a ToolContext of references to the window's parts plus a callback into its
 * status bar, so addTools may run only after those parts exist.
 */
#include "TMainForm.h"

#include "MainMenus.h"

#include "tools/AboutTool.h"
#include "tools/ActionTool.h"
#include "tools/BackgroundColourTool.h"
#include "tools/ClipboardTool.h"
#include "tools/ControllerSearchTool.h"
#include "tools/DeviceConfigTool.h"
#include "tools/LibraryTool.h"
#include "tools/NetworkCheckTool.h"
#include "tools/NewProjectTool.h"
#include "tools/PackagingTool.h"
#include "tools/PictureExportTool.h"
#include "tools/ResourceTool.h"
#include "tools/StyledButtonTool.h"
#include "tools/TransferTool.h"
#include "tools/UpdateTool.h"
#include "workspace/ObjectLibrary.h"
#include "workspace/PropertyPanel.h"

namespace studio {

// The tools the window is made with, each given what it may use of it.
template <class T> void TMainForm::addTool() {
    // Every pointer member is dereferenced here, so each must already be set when this runs; the
    // status lambda captures this and calls back into the window.
    m_tools.push_back(new T(studio::ToolContext{
        this, m_paths, m_config, m_ports, m_editor, *m_workArea, *m_view, *m_controller,
        *m_controllerFinder, *m_pageCommands, *m_projects, *m_projectPanel, m_dialogs,
        *m_toolsDialog, *m_info, m_menus->toolMenus(),
        [this](const QString &text) { showStatus(text); }}));
}

void TMainForm::addTools() {
    addTool<studio::NewProjectTool>();
    addTool<studio::ControllerSearchTool>();
    addTool<studio::TransferTool>();
    addTool<studio::PackagingTool>();
    addTool<studio::BackgroundColourTool>();
    addTool<studio::LibraryTool>();
    addTool<studio::PictureExportTool>();
    addTool<studio::ClipboardTool>();
    addTool<studio::StyledButtonTool>();
    addTool<studio::ActionTool>();
    addTool<studio::ResourceTool>();
    addTool<studio::DeviceConfigTool>();
    addTool<studio::NetworkCheckTool>();
    addTool<studio::UpdateTool>();
    addTool<studio::AboutTool>();
    // These lookups must follow the addTool calls: tool() scans m_tools with qobject_cast and
    // reaches Q_UNREACHABLE when no tool of that class was added.
    connect(m_properties, &PropertyPanel::actionDialogWanted, &tool<ActionTool>(),
            &ActionTool::assignAction);
    connect(m_library, &ObjectLibrary::styledButtonWanted, &tool<StyledButtonTool>(),
            &StyledButtonTool::newButton);
}

} // namespace studio
