// Packs a project of the designer with the player into one ZIP for a panel.
// The designer starts it in its own folder as `pakrelay PROJECT.apk PROJECT`
// once it has unpacked its packaging kit into the temporary folder.

#include "PanelBundle.h"
#include "ToolConsole.h"
#include "project/PackagingScratch.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

constexpr int UsageExitCode = 2;

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pakrelay"));
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() != 2) {
        std::fputs("usage: pakrelay PACKAGE.apk PROJECT (in the designer's folder: packs "
                   "projects/PROJECT with the player into packages/PACKAGE.zip)\n",
                   stderr);
        return UsageExitCode;
    }

    const PanelBundle bundle(QDir::currentPath(), packaging::scratchFolder());
    const PanelBundle::Report report = bundle.write(arguments.at(0), arguments.at(1));
    if (!report.error.isEmpty())
        console::fail(report.error);
    console::announce(QStringLiteral("wrote %1 (%2 files, %3 of them from project %4)")
                          .arg(QDir::toNativeSeparators(report.path))
                          .arg(report.files)
                          .arg(report.projectFiles)
                          .arg(arguments.at(1)));
    return 0;
}
