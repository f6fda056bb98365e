/*
 * Tests for SingleInstance, which reports whether another holder of the same name already exists,
 * using a lock file named after it in the temp folder (see lockPathFor). Each test takes a fresh
 * UUID-based name, so runs never share a lock. The tests cover a second holder of the same name,
 * the lock freed once its holder is destroyed, and lock files written by hand with a chosen pid
 * and age.
 */
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

QString uniqueName() {
    // A random UUID keeps names from different tests and test runs apart.
    return QStringLiteral("PaneloTest_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString lockPathFor(const QString &name) {
    return QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock"));
}

} // namespace

TEST(SingleInstance, ASecondInstanceOfTheSameNameSeesTheFirst) {
    const QString name = uniqueName();
    const SingleInstance first(name);
    const SingleInstance second(name);
    const SingleInstance other(uniqueName());

    // The first holder takes the lock, a second holder of the same name sees it, and a holder of
    // another name does not.
    EXPECT_FALSE(first.alreadyExists());
    EXPECT_TRUE(second.alreadyExists());
    EXPECT_FALSE(other.alreadyExists());
}

TEST(SingleInstance, TheLockIsFreeAgainOnceItsHolderIsGone) {
    const QString name = uniqueName();
    {
        const SingleInstance first(name);
        ASSERT_FALSE(first.alreadyExists());
    }
    const SingleInstance next(name);
    EXPECT_FALSE(next.alreadyExists());
    // next now holds the lock, so a temporary instance of the same name sees it.
    EXPECT_TRUE(SingleInstance(name).alreadyExists());
}

TEST(SingleInstance, ALockFileLeftBehindCountsOnlyWhileItsProcessLives) {
    struct Case {
        const char *what;
        qint64 pid;
        int ageSeconds;
        bool expectedExists;
    };
    // No process has the pid 999999999: it is past the largest Linux pid and
    // Windows pids are multiples of 4.
    const Case cases[] = {
        {"dead process", 999999999, 0, false},
        {"this process, locked an hour ago", QCoreApplication::applicationPid(), 3600, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = uniqueName();
        const QString lockPath = lockPathFor(name);
        {
            // The lines QLockFile writes: pid, program, host.
            QFile lock(lockPath);
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            // Writes the lock by hand, as if a process with the case's pid had left it behind.
            lock.write(QByteArray::number(c.pid) + '\n' +
                       QCoreApplication::applicationFilePath().toUtf8() + '\n' +
                       QSysInfo::machineHostName().toUtf8() + '\n');
            ASSERT_TRUE(lock.flush());
            // Back-dates the file by the case's age, so the living-process case shows that an
            // hour-old lock still counts while its process runs.
            ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-c.ageSeconds),
                                         QFileDevice::FileModificationTime));
        }
        {
            const SingleInstance instance(name);
            // The lock naming a dead pid is expected to be ignored; the one naming this process
            // counts.
            EXPECT_EQ(instance.alreadyExists(), c.expectedExists);
        }
        // Removed by hand because the living-process case leaves the file in place.
        QFile::remove(lockPath);
    }
}
