#include "app/DisplayCheck.h"
#include "app/PlayerOptions.h"
#include "app/SingleInstance.h"
#include "app/Tmainform.h"
#include "runtime/Messages.h"
#include "runtime/PageRenderer.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>

#include <initializer_list>

namespace {
// Looked for before the application exists: what it decides must not need a screen.
bool hasArgument(int argc, char *argv[], std::initializer_list<const char *> names) {
    for (int i = 1; i < argc; ++i) {
        for (const char *name : names) {
            if (qstrcmp(argv[i], name) == 0)
                return true;
        }
    }
    return false;
}
} // namespace

int main(int argc, char *argv[]) {
    if (hasArgument(argc, argv, {"--help", "-h"})) {
        QTextStream(stdout) << PlayerOptions::usage() << Qt::endl;
        return 0;
    }
    // A picture of a page needs no screen, so it also works on a machine without one.
    if (hasArgument(argc, argv, {"--render"}) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString noDisplay =
        missingDisplay(qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
                       qEnvironmentVariable("WAYLAND_DISPLAY"));
    if (!noDisplay.isEmpty()) {
        QTextStream(stderr) << noDisplay << Qt::endl;
        return 1;
    }
    // Browser views of web objects need contexts shared with the window.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("panelo"));

    QString error;
    const auto options =
        PlayerOptions::parse(app.arguments().mid(1), QApplication::applicationDirPath(), &error);
    if (!options) {
        QTextStream(stderr) << error << Qt::endl << PlayerOptions::usage() << Qt::endl;
        return 2;
    }

    if (!options->renderPage.isEmpty()) {
        QStringList messages;
        const bool rendered = renderPageToFile(options->renderPage, options->renderOutput,
                                               options->renderSize, &messages);
        QTextStream err(stderr);
        for (const QString &message : messages)
            err << message << Qt::endl;
        return rendered ? 0 : 1;
    }

    SingleInstance instance(QString::fromUtf8(messages::InstanceLockName));
    if (instance.alreadyExists()) {
        const QString message = QString::fromUtf8(messages::AlreadyRunning);
        QTextStream(stderr) << message << Qt::endl;
        QMessageBox::warning(nullptr, QString::fromUtf8(messages::DefaultTitle), message);
        return 1;
    }

    Tmainform form(*options);
    // Queued, so that it also ends the program before its event loop runs.
    QObject::connect(
        &form, &Tmainform::mustEnd, &app, [](int code) { QCoreApplication::exit(code); },
        Qt::QueuedConnection);
    form.start();
    return app.exec();
}
