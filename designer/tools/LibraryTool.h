#pragma once

#include "Tool.h"

#include <memory>

namespace studio {

class LibraryCommands;
class ObjectAdder;

// "导出模块" and "导入模块": objects of the open page carried to another page
// or project as one package file.
class LibraryTool : public Tool {
    Q_OBJECT
public:
    explicit LibraryTool(const ToolContext &context);
    ~LibraryTool() override;

    LibraryCommands &commands() { return *m_commands; }
    void exportSelected();
    void exportAll();
    void importChosen();

private:
    QString askPackagePath(const QString &proposal) const;

    ToolContext m_context;
    std::unique_ptr<ObjectAdder> m_adder;
    LibraryCommands *m_commands;
};

} // namespace studio
