// Answers the designer's update check with the contents of a file, read
// anew for every request, so that the update tab can be tried by hand and
// by the tests without a real update server.

#include "CommandLine.h"
#include "ToolConsole.h"
#include "server/GuardedHttpServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <thread>

namespace {

using console::announce;
using console::fail;

// This is the only route that is answered.
const char UpdatePath[] = "/update/app/panelo_studio/";
// The designer reads no more than this; more is served to show what it does then.
constexpr qint64 MaxAnswerFile = 16 * 1024 * 1024;

struct Options {
    QHostAddress listen;
    quint16 port = 0;
    QString answerFile;
};

// Missing answer options end the program through fail() before any server is built.
Options parseOptions(const QCoreApplication &app) {
    console::CommandLine parser(QStringLiteral(
        "Substitute update server: answers GET /update/app/panelo_studio/ with the contents "
        "of the answer file (a JSON object with kernel_VID, MainLib_VID, SubLib_VID and desc)."));
    const QCommandLineOption port =
        parser.addValue("port", "TCP port to listen on, 0 for any free one.", "port", "8090");
    const QCommandLineOption answer =
        parser.addValue("answer", "File whose contents are the answer.", "file", "");
    parser.process(app);
    Options options;
    options.listen = parser.listenAddress();
    options.port = parser.port(port, 0);
    options.answerFile = parser.value(answer);
    if (options.answerFile.isEmpty())
        fail(QStringLiteral("no answer file given (--answer FILE)"));
    if (!QFileInfo(options.answerFile).isFile())
        fail(QStringLiteral("%1: no such file").arg(options.answerFile));
    return options;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("update-server"));
    const Options options = parseOptions(app);

    studio::GuardedHttpServer server;
    const QString file = options.answerFile;
    // The handler opens the file again on every request, so changes to it show up in the next
    // answer without a restart.
    server.Get(UpdatePath, [file](const httplib::Request &, httplib::Response &response) {
        QFile answer(file);
        // A missing or unreadable file, or one larger than MaxAnswerFile, gets status 500 with a
        // plain-text reason and no body from the file.
        if (!answer.open(QIODevice::ReadOnly) || answer.size() > MaxAnswerFile) {
            response.status = 500;
            response.set_content("the answer file cannot be read", "text/plain");
            return;
        }
        const QByteArray body = answer.readAll();
        response.set_content(body.constData(), size_t(body.size()), "application/json");
    });
    server.set_logger([](const httplib::Request &request, const httplib::Response &response) {
        // The path is cut to 200 characters so a long request cannot produce a huge log line.
        console::log(QString::fromStdString(request.remote_addr),
                     QStringLiteral("%1 %2 -> %3")
                         .arg(QString::fromStdString(request.method))
                         .arg(QString::fromStdString(request.path).left(200))
                         .arg(response.status));
    });
    const std::string host = options.listen.toString().toStdString();
    // With port 0, bind_to_any_port returns the port the system chose, or a negative value.
    // bind_to_port only reports success, so its failure is mapped to -1, and the single test below
    // covers both cases.
    int port = options.port;
    if (port == 0)
        port = server.bind_to_any_port(host);
    else if (!server.bind_to_port(host, port))
        port = -1;
    if (port <= 0)
        fail(QStringLiteral("cannot listen on %1 port %2 (in use, or not permitted)")
                 .arg(options.listen.toString())
                 .arg(options.port));
    server.widenBacklog();
    // Binding is done first so the announced port is real. listen_after_bind blocks, so it runs on
    // its own thread while the Qt event loop runs here.
    std::thread serving([&server] { server.listen_after_bind(); });
    announce(QStringLiteral("serving %1 at http://%2:%3%4")
                 .arg(options.answerFile, options.listen.toString())
                 .arg(port)
                 .arg(QLatin1String(UpdatePath)));

    console::quitOnSignals();
    const int status = QCoreApplication::exec();
    // stop() makes listen_after_bind return. Without it first, join() would wait forever, and the
    // server must outlive the thread that borrows it.
    server.stop();
    serving.join();
    return status;
}
