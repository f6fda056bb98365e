/*
 * Gives each test a private installation of the player. The binary and the Eng2.* libraries beside
 * it are copied into a temporary folder that has its own tmp directory. Its environment points
 * TMPDIR there, selects the offscreen platform and sets the designer address to 127.0.0.1. start()
 * can launch any number of processes from that folder and keeps ownership of them, so the
 * destructor can kill those still running.
 */
#include "InstalledPlayer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

InstalledPlayer::InstalledPlayer() : m_environment(QProcessEnvironment::systemEnvironment()) {
    QFile::copy(QStringLiteral(PANELO_BINARY), m_install.path(QStringLiteral("panelo")));
    // The Lua library the build lays beside the player.
    const QFileInfo player(QStringLiteral(PANELO_BINARY));
    for (const QFileInfo &library : player.dir().entryInfoList({QStringLiteral("Eng2.*")}))
        QFile::copy(library.filePath(), m_install.path(library.fileName()));
    QDir().mkpath(m_install.path(QStringLiteral("tmp")));
    // lockFilePath points into this tmp folder, so separate installations never share a
    // single-instance lock.
    m_environment.insert(QStringLiteral("TMPDIR"), m_install.path(QStringLiteral("tmp")));
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_environment.insert(QStringLiteral("PANELO_DESIGNER_ADDRESS"), QStringLiteral("127.0.0.1"));
}

InstalledPlayer::~InstalledPlayer() {
    for (auto &process : m_processes) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

QString InstalledPlayer::writeProjectFile(const QString &name, const QByteArray &contents) const {
    return m_install.write(QStringLiteral("sdata/") + name, contents);
}

QString InstalledPlayer::lockFilePath() const {
    return m_install.path(QStringLiteral("tmp/Panelo_v1.lock"));
}

QProcess &InstalledPlayer::start(const QStringList &arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(m_environment);
    process->setWorkingDirectory(m_install.path());
    process->start(m_install.path(QStringLiteral("panelo")), arguments);
    // A failed start is not reported here; the caller sees it through the returned process's
    // state.
    process->waitForStarted(5000);
    // The process lives in m_processes, so the returned reference stays valid until this
    // installation is destroyed.
    m_processes.push_back(std::move(process));
    return *m_processes.back();
}

// Polls every 20 ms until the lock file appears or the time runs out; a timeout of 0 is already
// expired and returns false without checking.
bool InstalledPlayer::waitForLock(int timeoutMs) const {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (QFile::exists(lockFilePath()))
            return true;
        QThread::msleep(20);
    }
    return false;
}
