/*
 * Gives each test a private installation of the designer. It copies the binary, copies the
 * designer-e2e fixture as projects/site, writes a configuration that reopens second.ui there, and
 * creates a tmp folder. start() then launches it on the virtual display, and the destructor kills
 * it if it is still running.
 */
#include "InstalledDesigner.h"

#include <QDir>
#include <QFile>

#include <filesystem>

InstalledDesigner::InstalledDesigner() {
    QFile::copy(QStringLiteral(VARNEX_STUDIO_BINARY),
                install.path(QStringLiteral("varnex_studio")));
    std::filesystem::create_directories(install.path(QStringLiteral("projects")).toStdString());
    std::filesystem::copy(TEST_FIXTURES_DIR "/designer-e2e",
                          install.path(QStringLiteral("projects/site")).toStdString(),
                          std::filesystem::copy_options::recursive);
    // root keeps its trailing separator; tests compare it verbatim with LastPath and with the
    // @LoadUI notice.
    root = install.path(QStringLiteral("projects/site")) + QDir::separator();
    install.write(QStringLiteral("data/StudioConfig.dat"),
                  "[url]\r\nLastPath=" + root.toUtf8() + "\r\nLastFile=second.ui\r\n");
    QDir().mkpath(install.path(QStringLiteral("tmp")));
}

InstalledDesigner::~InstalledDesigner() {
    // Kill rather than terminate, so a designer stuck in a dialog cannot hold up the next test.
    if (designer.state() != QProcess::NotRunning) {
        designer.kill();
        designer.waitForFinished(5000);
    }
}

void InstalledDesigner::start(const QProcessEnvironment &added) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("TMPDIR"), install.path(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("VARNEX_STUDIO_ADDRESSES"), QStringLiteral("127.0.0.1"));
    // Inserted last, so the caller's variables override the ones set above.
    environment.insert(added);
    designer.setProcessEnvironment(environment);
    // The designer's standard error goes straight to the test's own, while standard output stays
    // readable through the process.
    designer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    designer.start(install.path(QStringLiteral("varnex_studio")), {});
    ASSERT_TRUE(designer.waitForStarted(5000));
}
