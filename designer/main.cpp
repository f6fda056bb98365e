#include "workspace/Messages.h"
#include "workspace/StopSignal.h"
#include "workspace/TMainForm.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("varnex_studio"));

    // One designer at a time: two would overwrite each other's pages.
    QLockFile instance(QDir::temp().filePath(QStringLiteral("Varnex_Studio_v1")));
    if (!instance.tryLock(0)) {
        QMessageBox::warning(nullptr, QString::fromUtf8(studio::messages::Caption),
                             QString::fromUtf8(studio::messages::SecondInstance));
        return 1;
    }

    TMainForm window(QCoreApplication::applicationDirPath());
    // A page file on the command line opens its project, as "打开项目" does.
    const QStringList arguments = app.arguments();
    if (arguments.size() > 1)
        window.openProject(QDir::current().absoluteFilePath(arguments.at(1)));
    window.show();
    onStopSignal(&window, [&window] { window.close(); });
    return app.exec();
}
