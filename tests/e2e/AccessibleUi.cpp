/*
 * Starts a private D-Bus session daemon whose runtime folder is a temporary directory, and keeps
 * the bus address it prints. environment() hands programs under test that address, forces Qt's
 * Linux accessibility on and points XDG_RUNTIME_DIR at the same folder. click and waitForText each
 * run the driver script once with those settings plus the display's name.
 */
#include "AccessibleUi.h"

#include "VirtualDisplay.h"

#include <cstdio>

AccessibleUi::AccessibleUi(const VirtualDisplay &display) : m_display(display) {
    QProcessEnvironment busEnvironment = QProcessEnvironment::systemEnvironment();
    busEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    m_bus.setProcessEnvironment(busEnvironment);
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"),
                 QStringLiteral("--print-address=1")});
    // The daemon prints its address as its first output line. If it neither starts nor prints
    // within 5 s, the address stays empty and isRunning reports false.
    if (m_bus.waitForStarted(5000) && m_bus.waitForReadyRead(5000))
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
}

AccessibleUi::~AccessibleUi() {
    m_bus.terminate();
    m_bus.waitForFinished(5000);
}

QProcessEnvironment AccessibleUi::environment() const {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    return environment;
}

bool AccessibleUi::click(const QString &role, const QString &name) const {
    return drive({QStringLiteral("click"), role, name});
}

bool AccessibleUi::waitForText(const QString &role, const QString &name,
                               const QString &text) const {
    return drive({QStringLiteral("wait-text"), role, name, text});
}

bool AccessibleUi::drive(const QStringList &arguments) const {
    // The system environment comes first, so the bus settings and DISPLAY override any the test
    // run inherited.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(this->environment());
    environment.insert(QStringLiteral("DISPLAY"), m_display.name());
    QProcess driver;
    driver.setProcessEnvironment(environment);
    driver.start(QStringLiteral(UI_DRIVER_SCRIPT), arguments);
    // Success needs a normal exit with code 0 within 30 s. Otherwise the driver's stderr is
    // printed.
    const bool done = driver.waitForFinished(30000) &&
                      driver.exitStatus() == QProcess::NormalExit && driver.exitCode() == 0;
    if (!done)
        std::fprintf(stderr, "ui driver %s: %s\n", qPrintable(arguments.join(u' ')),
                     driver.readAllStandardError().constData());
    return done;
}
