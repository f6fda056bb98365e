#include "app/StopSignal.h"
#include "app/TMainForm.h"
#include "base/Messages.h"
#include "project/ProjectCheck.h"
#include "workspace/ProjectCommands.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>
#include <QSaveFile>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int ScreenshotDelayMs = 3000;

struct Arguments {
    QString pageFile;
    QString screenshot;
};

bool parse(const QStringList &arguments, Arguments *out) {
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--screenshot") && i + 1 < arguments.size())
            out->screenshot = arguments[++i];
        else if (!arguments[i].startsWith(u'-') && out->pageFile.isEmpty())
            out->pageFile = arguments[i];
        else
            return false;
    }
    return true;
}

// A picture of the window for those who start the designer without a
// screen: taken once the page is shown, then the designer closes as usual.
void screenshotThenClose(studio::TMainForm &window, const QString &path) {
    QTimer::singleShot(ScreenshotDelayMs, &window, [&window, path] {
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && window.grab().save(&file, "PNG") && file.commit())
            std::printf("varnex_studio: screenshot saved to %s\n",
                        qPrintable(QDir::toNativeSeparators(path)));
        else
            std::fprintf(stderr, "varnex_studio: cannot save %s: %s\n", qPrintable(path),
                         qPrintable(file.errorString()));
        window.close();
    });
}

// "--check FOLDER" for installers' scripts: the project's problems, one a
// line, and exit code 1 when there are any. Needs no screen.
int checkFromCommandLine(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: varnex_studio --check PROJECT_FOLDER\n");
        return 2;
    }
    const QString folder = QDir::toNativeSeparators(QDir::current().absoluteFilePath(arguments[2]));
    const QList<studio::projects::ProjectProblem> problems = studio::projects::checkProject(folder);
    for (const studio::projects::ProjectProblem &problem : problems)
        std::printf("%s\n", qUtf8Printable(problem.toString()));
    if (problems.isEmpty())
        std::printf("%s: ready for the panels\n", qUtf8Printable(folder));
    else
        std::printf("%s: %lld problem(s)\n", qUtf8Printable(folder),
                    static_cast<long long>(problems.size()));
    return problems.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc > 1 && qstrcmp(argv[1], "--check") == 0)
        return checkFromCommandLine(argc, argv);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("varnex_studio"));

    Arguments arguments;
    if (!parse(app.arguments(), &arguments)) {
        std::fprintf(stderr, "usage: varnex_studio [--screenshot FILE.png] [PAGE.ui]\n"
                             "       varnex_studio --check PROJECT_FOLDER\n");
        return 2;
    }

    // One designer at a time: two would overwrite each other's pages.
    QLockFile instance(QDir::temp().filePath(QStringLiteral("Varnex_Studio_v1")));
    if (!instance.tryLock(0)) {
        QMessageBox::warning(nullptr, QString::fromUtf8(studio::messages::Caption),
                             QString::fromUtf8(studio::messages::SecondInstance));
        return 1;
    }

    studio::TMainForm window(QCoreApplication::applicationDirPath());
    // A page file on the command line opens its project, as "打开项目" does.
    if (!arguments.pageFile.isEmpty())
        window.projects().openProject(QDir::current().absoluteFilePath(arguments.pageFile));
    window.show();
    studio::onStopSignal(&window, [&window] { window.close(); });
    if (!arguments.screenshot.isEmpty())
        screenshotThenClose(window, QDir::current().absoluteFilePath(arguments.screenshot));
    return app.exec();
}
