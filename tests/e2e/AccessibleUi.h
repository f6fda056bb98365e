#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

class VirtualDisplay;

// A session bus of the test's own, on which programs started with
// `environment()` publish their controls to the accessibility bus, and a
// driver that clicks and reads those controls by their role and name, as
// a user finds them on the screen.
class AccessibleUi {
public:
    explicit AccessibleUi(const VirtualDisplay &display);
    ~AccessibleUi();

    bool isRunning() const { return !m_address.isEmpty(); }
    // For the program under test.
    QProcessEnvironment environment() const;

    // Clicks the centre of the showing control; false when none shows in 10 s.
    bool click(const QString &role, const QString &name) const;
    // True once the control shows this text, within 10 s.
    bool waitForText(const QString &role, const QString &name, const QString &text) const;

private:
    bool drive(const QStringList &arguments) const;

    const VirtualDisplay &m_display;
    // The accessibility bus keeps its socket here, apart from other tests'.
    QTemporaryDir m_runtime;
    QProcess m_bus;
    QString m_address;
};
