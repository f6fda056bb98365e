// The configuration file: the input is read as AppConfig.dat through every
// getter; then the player saves it (the whole file is written again, with
// the keys it does not know) and reads it back. What the getters say must
// not change by saving, except that a line break inside a value, which an
// INI line cannot hold, comes back as a blank.
#include "FuzzInput.h"
#include "TempFolder.h"

#include "runtime/AppConfig.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

TempFolder *folder = nullptr;
// QSettings keeps the files it has read and reads one again only when its
// size or modification time has changed; every file written here gets a
// time of its own, so that each input is really read.
int fileCount = 0;

QString writeFile(const QString &name, const QByteArray &contents) {
    const QString path = folder->write(name, contents);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(QDateTime::fromSecsSinceEpoch(++fileCount, Qt::UTC),
                          QFileDevice::FileModificationTime))
        std::abort();
    return path;
}

QByteArray contentsOf(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

QString shown(std::optional<int> value) {
    return value ? QString::number(*value) : QStringLiteral("absent");
}

QStringList readEverything(const AppConfig &config) {
    return {QString::number(config.fullscreen()),
            shown(config.x()),
            shown(config.y()),
            config.title(),
            QString::number(config.showDebugData()),
            QString::number(config.isShowTcpStatus()),
            QString::number(config.isStretchFullScreen()),
            QString::number(config.isUserIP()),
            QString::number(config.isUserPort()),
            config.userServerIP(),
            config.userServerPort(),
            QString::number(int(config.mode())),
            QString::number(config.statusColor()),
            QString::number(config.angle()),
            config.imUsername(),
            config.imPassword(),
            config.imDeviceID(),
            config.imServer()};
}

QStringList asSaved(QStringList values) {
    for (QString &value : values)
        value.replace(u'\r', u' ');
    return values;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    folder = new TempFolder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString path = writeFile(QStringLiteral("AppConfig.dat"), inputBytes(data, size));
    QStringList before;
    {
        AppConfig config(path);
        before = readEverything(config);
        config.setMode(config.mode());
        if (!config.sync())
            std::abort();
    }
    const QString saved = writeFile(QStringLiteral("Saved.dat"), contentsOf(path));
    const QStringList after = readEverything(AppConfig(saved));
    if (after != asSaved(before)) {
        std::fprintf(stderr, "saving changed the configuration:\nbefore: %s\nafter:  %s\n",
                     qPrintable(before.join(u'|')), qPrintable(after.join(u'|')));
        std::abort();
    }
    return 0;
}
