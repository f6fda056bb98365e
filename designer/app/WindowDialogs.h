#pragma once

#include "workspace/ProjectCommands.h"

class QWidget;

namespace studio {

class TMoreObjectForm;

// The questions of the commands, asked with the window's own dialogs.
UserDialogs windowDialogs(QWidget *window, TMoreObjectForm *tools);

} // namespace studio
