// Downloading a generated project (200 files, 50 MB) from a local server:
// the player's download beside curl fetching the same URLs one after
// another, both writing the files to disk ("player/curl"); and curl against
// Python's static file server on the same folder, for a yardstick
// ("ours/python"). The servers are compared with the bodies discarded too:
// writing the files is curl's own work, the same for both servers, and it
// alone takes about a third of the time.
#include "net/ProjectDownload.h"
#include "project/DownloadIndex.h"

#include "server/ProjectServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

constexpr int FileCount = 200;
constexpr int FileBytes = 50 * 1024 * 1024 / FileCount;

// The project and its server, made once for every benchmark.
struct ServedProject {
    QTemporaryDir folder;
    studio::ProjectServer server{folder.path()};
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

enum class Bodies { Written, Discarded };
enum Server { OurServer, PythonsServer };

// Mean curl times by server and by what became of the bodies, for the ratios.
double curlSecondsFrom[2][2] = {};

// Fetches the index and then every file it lists with curl, one URL after
// another, into a fresh folder as the player does, or into nothing. Empty
// when it went well, else what went wrong.
QString fetchWithCurl(const QString &url, const QStringList &files, Bodies bodies,
                      qint64 &nanoseconds) {
    QTemporaryDir storage;
    const auto output = [&](const QString &path) {
        return bodies == Bodies::Written ? path.toUtf8() : QByteArray("/dev/null");
    };
    QByteArray config = "url = \"" + url.toUtf8() + "/\"\noutput = \"" +
                        output(storage.filePath(QStringLiteral("index.html"))) + "\"\n";
    const project::DownloadIndex index =
        project::readDownloadIndex(project::downloadIndexText(files));
    for (const project::IndexEntry &entry : index.entries)
        config += "url = \"" + (url + entry.url).toUtf8() + "\"\noutput = \"" +
                  output(storage.path() + entry.filename) + "\"\n";
    QFile list(storage.filePath(QStringLiteral("urls.txt")));
    if (!list.open(QIODevice::WriteOnly) || list.write(config) != config.size())
        return QStringLiteral("cannot write the URL list");
    list.close();
    QProcess curl;
    QElapsedTimer clock;
    clock.start();
    curl.start(QStringLiteral("curl"), {QStringLiteral("-sSf"), QStringLiteral("--create-dirs"),
                                        QStringLiteral("-K"), list.fileName()});
    if (!curl.waitForFinished(120000) || curl.exitStatus() != QProcess::NormalExit ||
        curl.exitCode() != 0)
        return QStringLiteral("curl failed (is it installed?): ") +
               QString::fromLocal8Bit(curl.readAllStandardError());
    nanoseconds = clock.nsecsElapsed();
    return {};
}

// Times curl against a server and keeps the mean time, for the comparison.
void timeCurl(benchmark::State &state, const QString &url, Server server, Bodies bodies) {
    double seconds = 0;
    for (auto _ : state) {
        qint64 nanoseconds = 0;
        const QString error = fetchWithCurl(url, served().files, bodies, nanoseconds);
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
        state.SetIterationTime(double(nanoseconds) / 1e9);
        seconds += double(nanoseconds) / 1e9;
    }
    curlSecondsFrom[server][int(bodies)] = seconds / double(state.iterations());
}

void CurlDownload(benchmark::State &state, Bodies bodies) {
    timeCurl(state, served().url(), OurServer, bodies);
}

// Python's own static file server on the same folder, as a yardstick.
class PythonServer {
public:
    explicit PythonServer(const QString &folder) {
        {
            // A free port: the system picks one, and it is let go at once.
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0)) {
                m_error = QStringLiteral("no free port");
                return;
            }
            m_port = probe.serverPort();
        }
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("python3"),
                        {QStringLiteral("-m"), QStringLiteral("http.server"),
                         QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                         QString::number(m_port), QStringLiteral("--directory"), folder});
        if (!m_process.waitForStarted(10000)) {
            m_error = QStringLiteral("python3 did not start: ") + m_process.errorString();
            return;
        }
        QElapsedTimer clock;
        clock.start();
        while (!answers()) {
            if (m_process.state() == QProcess::NotRunning || clock.elapsed() > 10000) {
                m_error = QStringLiteral("Python's server did not answer on port %1").arg(m_port);
                return;
            }
            QThread::msleep(20);
        }
    }
    ~PythonServer() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    // Empty once the server answers.
    QString error() const { return m_error; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    bool answers() const {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        return socket.waitForConnected(500);
    }

    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};

void CurlDownloadFromPythonServer(benchmark::State &state, Bodies bodies) {
    PythonServer python(served().folder.path());
    if (!python.error().isEmpty()) {
        state.SkipWithError(python.error().toUtf8().constData());
        return;
    }
    timeCurl(state, python.url(), PythonsServer, bodies);
    // Below 1 when our server is the faster; needs CurlDownload run before.
    const double ours = curlSecondsFrom[OurServer][int(bodies)];
    const double pythons = curlSecondsFrom[PythonsServer][int(bodies)];
    if (ours > 0 && pythons > 0)
        state.counters["ours/python"] = ours / pythons;
}

void PlayerDownload(benchmark::State &state) {
    ServedProject &project = served();
    double playerSeconds = 0;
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
        playerSeconds += double(clock.nsecsElapsed()) / 1e9;
        if (done != FileCount)
            state.SkipWithError("not every file arrived");
    }
    state.counters["MB/s"] =
        benchmark::Counter(double(FileCount) * FileBytes / 1e6 * double(state.iterations()),
                           benchmark::Counter::kIsRate);
    // Below 1 when the player is the faster; needs the written curl run first.
    const double curlSeconds = curlSecondsFrom[OurServer][int(Bodies::Written)];
    if (curlSeconds > 0)
        state.counters["player/curl"] = playerSeconds / double(state.iterations()) / curlSeconds;
}

BENCHMARK_CAPTURE(CurlDownload, written, Bodies::Written)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(CurlDownloadFromPythonServer, written, Bodies::Written)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(CurlDownload, discarded, Bodies::Discarded)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(CurlDownloadFromPythonServer, discarded, Bodies::Discarded)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(PlayerDownload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
