// Serves a project folder for players to download, as the designer's
// transfer server does, so that downloads can be tried without the designer.

#include "ToolConsole.h"
#include "server/ProjectServer.h"

#include "project/DownloadIndex.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>

namespace {

using console::announce;
using console::fail;
using console::log;

// A request's path may carry line breaks, which would fake lines of the log.
QString printable(const QString &text) {
    QString shown;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

// One line per request, time-stamped, flushed at once so a reader of the
// pipe sees it when it happens. Called on the server's threads; each line
// goes out in one piece.
// Called on the server's threads; each line goes out in one piece.
void logRequest(const studio::ProjectServer::Request &request) {
    log(request.peer, request.method + QLatin1Char(' ') + printable(request.path) +
                          QStringLiteral(" -> %1").arg(request.status));
}

struct Options {
    QHostAddress listen;
    quint16 port = 8080;
    QString folder;
};

Options parseOptions(const QCoreApplication &app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves a project folder for players to download: the download index at "
                       "the root, and each file at its path below the folder."));
    parser.addHelpOption();
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address to listen on (default: any)."),
                                    QStringLiteral("address"), QStringLiteral("0.0.0.0"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port to listen on, 0 for any free one."),
                                  QStringLiteral("port"), QStringLiteral("8080"));
    parser.addOptions({listen, port});
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The project folder."));
    parser.process(app);

    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty())
        fail(QStringLiteral("no project folder given (see --help)"));
    if (arguments.size() > 1)
        fail(QStringLiteral("unexpected argument '%1' (see --help)").arg(arguments.at(1)));

    Options options;
    if (!options.listen.setAddress(parser.value(listen)))
        fail(QStringLiteral("--listen: '%1' is no IP address").arg(parser.value(listen)));
    bool ok = false;
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (!ok || portNumber > 65535)
        fail(QStringLiteral("--port: '%1' is no port number (0 to 65535)").arg(parser.value(port)));
    options.port = quint16(portNumber);
    options.folder = QDir(arguments.constFirst()).absolutePath();
    if (!QFileInfo(options.folder).isDir())
        fail(QStringLiteral("%1: no such folder").arg(options.folder));
    return options;
}

QString urlHost(const QHostAddress &address) {
    const QString text = address.toString();
    return address.protocol() == QAbstractSocket::IPv6Protocol
               ? QLatin1Char('[') + text + QLatin1Char(']')
               : text;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("project-server"));
    const Options options = parseOptions(app);

    studio::ProjectServer server(options.folder);
    server.setRequestLogger(logRequest);
    if (!server.listen(options.listen.toString(), options.port))
        fail(QStringLiteral("cannot listen on %1 port %2 (in use, or not permitted)")
                 .arg(options.listen.toString())
                 .arg(options.port));
    announce(QStringLiteral("serving %1 at http://%2:%3/ (%4 files)")
                 .arg(options.folder, urlHost(options.listen))
                 .arg(server.port())
                 .arg(project::projectFiles(options.folder).size()));

    console::quitOnSignals();

    const int status = QCoreApplication::exec();
    server.stop();
    return status;
}
