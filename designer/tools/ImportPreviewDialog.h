#pragma once

#include "workspace/LibraryCommands.h"

#include <QDialog>

namespace studio {

// "导入模块" before anything changes: the package's objects as they will lie
// on the page, how many there are, and the pictures of `res` the import
// would replace. Accepted: import.
class ImportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    ImportPreviewDialog(const LibraryCommands::ImportPreview &preview, QWidget *parent = nullptr);
};

} // namespace studio
