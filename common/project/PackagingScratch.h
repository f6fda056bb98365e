#pragma once

#include <QString>

// The folder where the designer unpacks the packaging kit and the packaging
// tool finds it. Both agree on it by name alone, in the shared temporary
// folder, so neither may trust it unless it is the user's own.
namespace packaging {

// "TempBuilder" in the temporary folder, with its delimiter.
QString scratchFolder();
// A real folder (not a link) of the current user that nobody else may
// write to: only then is what lies in it what the designer put there.
bool isOwnPrivateFolder(const QString &path);

} // namespace packaging
