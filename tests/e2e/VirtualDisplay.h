#pragma once

#include <QProcess>
#include <QString>

// An X server without a screen of its own, for programs whose windows the
// test looks at and types into with the X tools.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();

    bool isRunning() const { return !m_name.isEmpty(); }
    // ":N", for DISPLAY.
    QString name() const { return m_name; }
    // Runs an X tool on this display; its standard output, or empty text.
    QString run(const QString &program, const QStringList &arguments, int timeoutMs = 5000) const;
    // Waits until a top-level window has this exact title.
    bool waitForWindow(const QString &title, int timeoutMs) const;

private:
    QProcess m_server;
    QString m_name;
};
