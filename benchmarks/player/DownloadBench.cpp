// Downloading a generated project (200 files, 50 MB) from a local server:
// the player's download beside curl fetching the same URLs one after
// another over one connection, both writing the files to disk.
#include "net/ProjectDownload.h"
#include "project/DownloadIndex.h"

#include "ProjectServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int FileCount = 200;
constexpr int FileBytes = 50 * 1024 * 1024 / FileCount;

// The project and its server, made once for every benchmark.
struct ServedProject {
    QTemporaryDir folder;
    ProjectServer server{folder.path()};
    QStringList files;

    ServedProject() {
        QByteArray contents(FileBytes, '\0');
        for (int i = 0; i < FileBytes; ++i)
            contents[i] = char((i * 7919) >> 3);
        for (int i = 0; i < FileCount; ++i) {
            const QString name = QStringLiteral("res/set%1/file%2.png").arg(i % 10).arg(i);
            QDir().mkpath(QFileInfo(folder.filePath(name)).absolutePath());
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::WriteOnly))
                file.write(contents);
            files << name;
        }
        server.listen(QStringLiteral("127.0.0.1"), 0);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.port()); }
};

ServedProject &served() {
    static ServedProject project;
    return project;
}

void PlayerDownload(benchmark::State &state) {
    ServedProject &project = served();
    for (auto _ : state) {
        QTemporaryDir storage;
        ProjectDownload download;
        QEventLoop untilEnded;
        int done = 0;
        QObject::connect(&download, &ProjectDownload::downloadEnded, &untilEnded,
                         [&](int fetched, int) {
                             done = fetched;
                             untilEnded.quit();
                         });
        QElapsedTimer clock;
        clock.start();
        download.download(project.url(), storage.path());
        untilEnded.exec();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (done != FileCount)
            state.SkipWithError("not every file arrived");
    }
    state.counters["MB/s"] =
        benchmark::Counter(double(FileCount) * FileBytes / 1e6 * double(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void CurlDownload(benchmark::State &state) {
    ServedProject &project = served();
    for (auto _ : state) {
        QTemporaryDir storage;
        // The index first, then every file, as the player does.
        QByteArray config = "url = \"" + project.url().toUtf8() + "/\"\noutput = \"" +
                            storage.filePath(QStringLiteral("index.html")).toUtf8() + "\"\n";
        const project::DownloadIndex index =
            project::readDownloadIndex(project::downloadIndexText(project.files));
        for (const project::IndexEntry &entry : index.entries)
            config += "url = \"" + (project.url() + entry.url).toUtf8() + "\"\noutput = \"" +
                      (storage.path() + entry.filename).toUtf8() + "\"\n";
        QFile list(storage.filePath(QStringLiteral("urls.txt")));
        if (!list.open(QIODevice::WriteOnly) || list.write(config) != config.size()) {
            state.SkipWithError("cannot write the URL list");
            return;
        }
        list.close();
        QProcess curl;
        QElapsedTimer clock;
        clock.start();
        curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("--create-dirs"),
                                            QStringLiteral("-K"), list.fileName()});
        if (!curl.waitForFinished(120000) || curl.exitCode() != 0) {
            state.SkipWithError("curl failed (is it installed?)");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

BENCHMARK(CurlDownload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PlayerDownload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
