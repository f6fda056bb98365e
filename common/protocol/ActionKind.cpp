/*
 * Classifies an action text into an ActionKind by testing in a fixed order, so the first match
 * wins. For example, a text holding both ".ui" and ".tsk" is a page switch.
 */
#include "protocol/ActionKind.h"

#include "protocol/ParameterSplice.h"

namespace protocol {

ActionKind actionKindOf(const QString &action, const QString &text) {
    // Only the stored action is tested here, before any parameter was spliced in.
    if (isCodeAction(action))
        return ActionKind::Code;
    // The search starts at index 1, so ".ui" as the very first characters does not count, while
    // "a.ui" does.
    if (text.indexOf(QLatin1String(".ui"), 1) >= 0)
        return ActionKind::PageSwitch;
    if (text.contains(QLatin1String(".tsk")))
        return ActionKind::Task;
    if (text.contains(QLatin1String("@ShowDownloadForm")))
        return ActionKind::DownloadPanel;
    if (text.contains(QLatin1String("@ShowConnectForm")))
        return ActionKind::ConnectionPanel;
    return ActionKind::Nothing;
}

ActionKind actionKindOf(const QString &action) {
    return actionKindOf(action, action);
}

} // namespace protocol
