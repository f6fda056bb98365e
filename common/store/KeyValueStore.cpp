/*
 * Keeps key=value lines in a string list guarded by one mutex, reads and changes them by key, and
 * saves or loads them as a UTF-8 file. Each member that reads or writes the lines takes the mutex,
 * saveTo through lines(). indexOf takes no lock and is only called with the lock held.
 */
#include "KeyValueStore.h"

#include <QFile>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
QString keyOf(const QString &line) {
    // A line without "=" is all key, since left() with a negative length returns the whole line.
    return line.left(line.indexOf(QLatin1Char('=')));
}
} // namespace

int KeyValueStore::indexOf(const QString &key) const {
    for (int i = 0; i < m_lines.size(); ++i) {
        if (keyOf(m_lines.at(i)).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString KeyValueStore::value(const QString &key) const {
    QMutexLocker lock(&m_mutex);
    const int index = indexOf(key);
    if (index < 0)
        return QString();
    const QString &line = m_lines.at(index);
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

void KeyValueStore::setValue(const QString &key, const QString &value) {
    QMutexLocker lock(&m_mutex);
    const int index = indexOf(key);
    if (value.isEmpty()) {
        if (index >= 0)
            m_lines.removeAt(index);
        return;
    }
    const QString line = key + QLatin1Char('=') + value;
    if (index >= 0)
        m_lines[index] = line;
    else
        m_lines.append(line);
}

QStringList KeyValueStore::lines() const {
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

QString KeyValueStore::fileFor(const QString &folder, const QString &name) {
    return folder + QStringLiteral("/user.") + name + QStringLiteral(".kv");
}

bool KeyValueStore::saveTo(const QString &filePath, QString *error) const {
    QByteArray text;
    // Writes from a copy taken under the lock, so the file work does not hold the mutex.
    for (const QString &line : lines())
        text += line.toUtf8() + "\r\n";
    QSaveFile file(filePath);
    const bool saved = file.open(QIODevice::WriteOnly) && file.write(text) == text.size() &&
                       file.commit();
    if (!saved && error)
        *error = filePath + QStringLiteral(": ") + file.errorString();
    return saved;
}

bool KeyValueStore::loadFrom(const QString &filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
    QStringList loaded = QString::fromUtf8(file.readAll()).split(lineEnds);
    // A read error after readAll leaves the lines as they were.
    if (file.error() != QFileDevice::NoError)
        return false;
    // Drops blank lines, among them the empty piece after the last CR LF, so "a=1\r\nb=2\r\n"
    // loads as two lines.
    loaded.removeAll(QString());
    QMutexLocker lock(&m_mutex);
    m_lines = loaded;
    return true;
}
