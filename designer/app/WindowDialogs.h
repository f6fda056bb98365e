#pragma once

#include "workspace/ProjectCommands.h"

class QWidget;

namespace studio {

class TMoreObjectForm;

// A filter of "description|patterns" pairs, patterns split by ";", as the
// file dialog takes it.
QString fileDialogFilter(const QString &pairs);

// The questions of the commands, asked with the window's own dialogs.
UserDialogs windowDialogs(QWidget *window, TMoreObjectForm *tools);

} // namespace studio
