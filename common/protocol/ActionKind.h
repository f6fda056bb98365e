#pragma once

#include <QString>

namespace protocol {

// What an action text asks for when it runs, in the order it is judged.
enum class ActionKind {
    Code,            // local code ("_ENG")
    PageSwitch,      // ".ui" past the first character: a page of the project
    Task,            // ".tsk": a task for the controller
    DownloadPanel,   // "@ShowDownloadForm": the player's settings and download panel
    ConnectionPanel, // "@ShowConnectForm": the player's connection settings
    Nothing,
};

// `action` as stored and `text` the same after its parameter was spliced in:
// whether it is code is judged before the splice, so that no parameter can
// make an action code; the rest is judged on what runs.
ActionKind actionKindOf(const QString &action, const QString &text);
// An action without a parameter.
ActionKind actionKindOf(const QString &action);

} // namespace protocol
