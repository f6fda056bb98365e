#pragma once

#include "Tool.h"

namespace studio {

// "文件" › "添加资源": a Lua library or a sound or video file copied into
// the open page's project, with what code needs to name it put on the
// clipboard.
class ResourceTool : public Tool {
    Q_OBJECT
public:
    explicit ResourceTool(const ToolContext &context);

    // `MenuItem71Click`: a ".sla" file beside the pages, `require` on the clipboard.
    void addLibrary();
    // `MenuItem64Click`: a file in "media", its name on the clipboard.
    void addMedia();

private:
    // The chosen file copied to the project's `target` for it; its file
    // name, or empty when nothing was copied.
    QString bringIn(const char *filter,
                    const std::function<QString(const QString &root, const QString &name)> &target);
    void announce(const QString &clipboardText, const QString &message);

    ToolContext m_context;
};

} // namespace studio
