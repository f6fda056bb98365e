// The substitute controller: stands in for the control system so that a
// project can be tried, and the programs tested, without the hardware.

#include "CommandLine.h"
#include "CommandListServer.h"
#include "ControllerServer.h"
#include "MessageText.h"
#include "ScenarioRunner.h"
#include "StdinMessages.h"
#include "StdinReader.h"
#include "ToolConsole.h"
#include "UdpResponder.h"

#include <QCoreApplication>

namespace {

using console::announce;
using console::fail;
using console::log;

// The defaults here match those given to the parser, which sets every field. An httpPort of 0
// turns the command list server off.
struct Options {
    QHostAddress listen{QHostAddress::Any};
    quint16 tcpPort = 8800;
    quint16 udpPort = 8800;
    quint16 configPort = 9600;
    UdpReplyPorts replyPorts;
    quint16 httpPort = 8081;
    QString commandsFile;
    QString scenarioFile;
    bool exitOnEof = false;
};

Options parseOptions(const QCoreApplication &app) {
    console::CommandLine parser(QStringLiteral(
        "Substitute controller: takes the panels' tasks, answers keep-alives, sends state "
        "reports and code from a scenario or standard input, and answers the designer's "
        "discovery, network test, device configuration and command list requests."));
    const QCommandLineOption port =
        parser.addValue("port", "TCP port for panels, 0 for any free one.", "port", "8800");
    const QCommandLineOption udpPort =
        parser.addValue("udp-port", "UDP port for discovery and the network test.", "port", "8800");
    const QCommandLineOption configPort =
        parser.addValue("config-port", "Second UDP port for device configuration.", "port", "9600");
    const QCommandLineOption discoveryReply = parser.addValue(
        "discovery-reply-port", "Port that discovery answers go to.", "port", "8822");
    const QCommandLineOption testReply = parser.addValue(
        "test-reply-port", "Port that network test answers go to.", "port", "11888");
    const QCommandLineOption configReply = parser.addValue(
        "config-reply-port", "Port that device configuration answers go to.", "port", "9930");
    const QCommandLineOption httpPort =
        parser.addValue("http-port", "HTTP port for the command list, 0 for none.", "port", "8081");
    const QCommandLineOption commands =
        parser.addValue("commands", "XML file to serve as the command list.", "file", "");
    const QCommandLineOption scenario = parser.addValue("scenario", "Scenario file.", "file", "");
    const QCommandLineOption exitOnEof =
        parser.addFlag("exit-on-eof", "Exit once standard input ends and every message is sent.");
    parser.process(app);

    Options options;
    options.listen = parser.listenAddress();
    options.tcpPort = parser.port(port, 0);
    options.udpPort = parser.port(udpPort, 0);
    options.configPort = parser.port(configPort, 0);
    // Reply ports start at 1, not 0, because answers are sent to them and need a real destination
    // port. The listening ports may be 0, meaning any free one.
    options.replyPorts = {parser.port(discoveryReply, 1), parser.port(testReply, 1),
                          parser.port(configReply, 1)};
    options.httpPort = parser.port(httpPort, 0);
    options.commandsFile = parser.value(commands);
    options.scenarioFile = parser.value(scenario);
    options.exitOnEof = parser.isSet(exitOnEof);
    return options;
}

QString addressText(const QHostAddress &address) {
    return address == QHostAddress::Any ? QStringLiteral("any address") : address.toString();
}

// No --scenario gives a default Scenario. A file that does not parse ends the program with the
// parser's message.
Scenario scenarioOrFail(const QString &path) {
    if (path.isEmpty())
        return {};
    ScenarioParse parsed = loadScenario(path);
    if (!parsed.ok())
        fail(parsed.error);
    announce(
        QStringLiteral("scenario %1 with %2 rules").arg(path).arg(parsed.scenario.rules.size()));
    return std::move(parsed.scenario);
}

// Without --commands the built-in demo document is served; a non-empty error from loadDocument
// ends the program before any port is taken.
QByteArray commandListOrFail(const QString &path) {
    if (path.isEmpty())
        return CommandListServer::demoDocument();
    QString error;
    QByteArray document = CommandListServer::loadDocument(path, error);
    if (!error.isEmpty())
        fail(error);
    return document;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("controller-sim"));
    const Options options = parseOptions(app);
    // Every file is read before any port is taken, so a typing mistake
    // fails at once and alone.
    ScenarioRunner runner(scenarioOrFail(options.scenarioFile));
    const QByteArray commandList = commandListOrFail(options.commandsFile);

    ControllerServer server;
    // The panel port is taken first, so if it is already in use the program fails before any UDP
    // port is bound.
    if (!server.listen(options.listen, options.tcpPort))
        fail(QStringLiteral("TCP port %1: %2").arg(options.tcpPort).arg(server.errorString()));
    announce(QStringLiteral("TCP on %1 port %2 for panels")
                 .arg(addressText(options.listen))
                 .arg(server.port()));

    // Device configuration answers come from default settings, and both UDP ports are bound on the
    // same listen address.
    UdpResponder udp(DeviceConfig(DeviceConfig::Settings{}), options.replyPorts);
    if (!udp.listen(options.listen, {options.udpPort, options.configPort}))
        fail(udp.errorString());
    // localPorts() gives the ports really bound, so a requested 0 shows as the port taken.
    QStringList udpPorts;
    for (const quint16 p : udp.localPorts())
        udpPorts << QString::number(p);
    announce(QStringLiteral("UDP on port %1; answers discovery to port %2, the network test to "
                            "port %3, device configuration to port %4")
                 .arg(udpPorts.join(QStringLiteral(", ")))
                 .arg(options.replyPorts.discovery)
                 .arg(options.replyPorts.networkTest)
                 .arg(options.replyPorts.deviceConfig));

    // The HTTP server object exists even when its port is 0, but it is only told to listen for a
    // non-zero port.
    CommandListServer http(commandList);
    if (options.httpPort != 0) {
        if (!http.listen(options.listen, options.httpPort))
            fail(QStringLiteral("HTTP port %1: %2").arg(options.httpPort).arg(http.errorString()));
        announce(QStringLiteral("HTTP on port %1 serves %2 at %3")
                     .arg(http.port())
                     .arg(options.commandsFile.isEmpty() ? QStringLiteral("the demo commands")
                                                         : options.commandsFile,
                          CommandListServer::kPath));
    }
    QObject::connect(&http, &CommandListServer::served,
                     [](const QString &peer, const QString &request, int status) {
                         log(QStringLiteral("http"),
                             QStringLiteral("%1 %2 -> %3").arg(peer, request).arg(status));
                     });

    QObject::connect(&server, &ControllerServer::clientConnected,
                     [&runner](int id, const QString &peer) {
                         log(QStringLiteral("connect"), peer);
                         // Passes the panel's id to the runner, which can then address that panel
                         // alone through messageForClient and sendTo.
                         runner.handleClientConnected(id);
                     });
    QObject::connect(&server, &ControllerServer::clientDisconnected,
                     [](int, const QString &peer) { log(QStringLiteral("disconnect"), peer); });
    QObject::connect(&server, &ControllerServer::received,
                     [&runner](int, const QString &peer, const QString &text) {
                         log(QStringLiteral("recv"),
                             peer + QLatin1Char(' ') + printableMessage(text));
                         // Every received text is logged through printableMessage() before the
                         // runner handles it.
                         runner.handleTask(text);
                     });
    QObject::connect(
        &server, &ControllerServer::sent, [](int, const QString &peer, const QString &message) {
            log(QStringLiteral("send"), peer + QLatin1Char(' ') + printableMessage(message));
        });
    // Shared by scenario broadcasts and standard input, so a false return from broadcast() is
    // logged as a drop instead of going unrecorded.
    const auto broadcast = [&server](const QString &message) {
        if (!server.broadcast(message))
            log(QStringLiteral("drop"),
                QStringLiteral("(no panel connected) ") + printableMessage(message));
    };
    QObject::connect(&runner, &ScenarioRunner::broadcastReady, broadcast);
    QObject::connect(&runner, &ScenarioRunner::messageForClient, &server,
                     &ControllerServer::sendTo);
    QObject::connect(
        &udp, &UdpResponder::answered,
        [](const QString &peer, const QString &request, quint16 replyPort,
           const QStringList &replies) {
            // Several replies to one request share one log line, joined with " / " after the port
            // they went to.
            const QString answer =
                replies.isEmpty() ? QStringLiteral("(no answer)")
                                  : QStringLiteral("-> port %1: %2")
                                        .arg(replyPort)
                                        .arg(printableMessage(replies.join(QStringLiteral(" / "))));
            log(QStringLiteral("udp"),
                peer + QLatin1Char(' ') + printableMessage(request) + QLatin1Char(' ') + answer);
        });

    // Signal handlers may only set a flag; the event loop looks at it.
    bool stdinEnded = false;
    // Quits on a signal, or once standard input has ended with --exit-on-eof set and the server
    // has no output pending, so queued messages go out before exit. stdinEnded and server are
    // captured by reference and live until exec() returns.
    console::quitOnSignals([&] { return stdinEnded && !server.hasPendingOutput(); });

    StdinMessages stdinMessages;
    StdinReader stdinReader;
    QObject::connect(&stdinReader, &StdinReader::lineRead, [&](const QString &line) {
        // addLine() returns a message only when one is complete: a single line, or the lines of a
        // <<< ... >>> block. That message then goes out as a broadcast.
        if (const auto message = stdinMessages.addLine(line))
            broadcast(*message);
    });
    QObject::connect(&stdinReader, &StdinReader::finished, [&] {
        log(QStringLiteral("stdin"), QStringLiteral("ended"));
        // Without --exit-on-eof the flag stays false, and the program keeps running after standard
        // input ends.
        stdinEnded = options.exitOnEof;
    });
    stdinReader.start();
    announce(QStringLiteral("standard input: one message per line (\"\\n\" is a line break), or "
                            "lines between \"<<<\" and \">>>\""));

    // Started last, after every connection is made, so nothing the runner emits on start is
    // missed.
    runner.start();
    return QCoreApplication::exec();
}
