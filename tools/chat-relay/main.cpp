// The chat relay: panels that cannot reach their controller directly log in
// here and exchange messages with it through a gateway account, so that the
// relay link of the player can be tried and tested on one machine.

#include "Accounts.h"
#include "CommandLine.h"
#include "Gateway.h"
#include "RelayServer.h"
#include "ToolConsole.h"

#include "protocol/ChatFrame.h"

#include <QCoreApplication>

#include <memory>
#include <optional>

namespace {

using console::announce;
using console::fail;
using console::log;

struct Options {
    QHostAddress listen{QHostAddress::Any};
    quint16 port = protocol::ChatRelayPort;
    Accounts accounts;
    std::optional<Account> gateway;
    QString controllerHost;
    quint16 controllerPort = 0;
};

// Turns one user:password text into an Account, or ends the program through fail() naming the
// option, so callers never see an empty result.
Account accountOrFail(const QString &option, const QString &text) {
    const std::optional<Account> account = parseAccount(text);
    if (!account)
        fail(QStringLiteral("--%1: expected user:password, got '%2'").arg(option, text));
    return *account;
}

// "host:port", or "[address]:port" for an IPv6 address.
void parseController(const QString &text, Options &options) {
    // The last colon divides host from port, so the colons inside an IPv6 address stay in the
    // host: "[::1]:8800" has its last colon at 5, giving host "[::1]", then "::1" once the
    // brackets go, and port 8800.
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    // Without any colon, qMax keeps the host empty rather than letting left(-1) return the whole
    // text, and the check below then fails.
    QString host = text.left(qMax<qsizetype>(colon, 0));
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    // The lowest port is 1 because the gateway must connect to a real port; with no colon, mid(0)
    // is the whole text and the host check fails anyway.
    const std::optional<quint16> port = console::portNumber(text.mid(colon + 1), 1);
    if (colon < 0 || host.isEmpty() || !port)
        fail(QStringLiteral("--controller: expected host:port (port 1 to 65535), got '%1'")
                 .arg(text));
    options.controllerHost = host;
    options.controllerPort = *port;
}

Options parseOptions(const QCoreApplication &app) {
    console::CommandLine parser(QStringLiteral(
        "Substitute chat relay: panels log in with an account and exchange messages with other "
        "users; with --gateway, a user of its own passes tasks to a controller and its state "
        "reports back."));
    const QCommandLineOption port =
        parser.addValue("port", "TCP port (default: 8480), 0 for any free one.", "port", "8480");
    const QCommandLineOption account = parser.addValue(
        "account", "An account that may log in; may be repeated.", "user:password", "");
    const QCommandLineOption accounts = parser.addValue(
        "accounts", "File of accounts, one user:password per line, # for comments.", "file", "");
    const QCommandLineOption gateway =
        parser.addValue("gateway", "Log in as this user and pass its messages to the controller.",
                        "name:password", "");
    const QCommandLineOption controller = parser.addValue(
        "controller", "The gateway's controller (default: 127.0.0.1:8800).", "host:port", "");
    parser.process(app);

    Options options;
    options.listen = parser.listenAddress();
    options.port = parser.port(port, 0);

    for (const QString &text : parser.values(account)) {
        // Each --account is added in the order given; a false return from add() ends the program
        // with the user's name.
        const Account given = accountOrFail(QStringLiteral("account"), text);
        if (!options.accounts.add(given))
            fail(QStringLiteral("--account: user '%1' was given before with another password")
                     .arg(given.user));
    }
    if (parser.isSet(accounts)) {
        const QString error = options.accounts.addFile(parser.value(accounts));
        if (!error.isEmpty())
            fail(error);
    }
    if (parser.isSet(gateway)) {
        options.gateway = accountOrFail(QStringLiteral("gateway"), parser.value(gateway));
        if (!options.accounts.add(*options.gateway))
            fail(QStringLiteral("--gateway: user '%1' has another password in the accounts")
                     .arg(options.gateway->user));
        parseController(parser.isSet(controller) ? parser.value(controller)
                                                 : QStringLiteral("127.0.0.1:8800"),
                        options);
    } else if (parser.isSet(controller)) {
        fail(QStringLiteral("--controller is for the gateway (see --gateway)"));
    }
    // Checked after every source of accounts, since any one of the three options alone is enough.
    if (options.accounts.size() == 0)
        fail(QStringLiteral("nobody could log in: give --account, --accounts or --gateway"));
    return options;
}

QString addressText(const QHostAddress &address) {
    return address == QHostAddress::Any ? QStringLiteral("any address") : address.toString();
}

// Where the gateway finds the relay it runs in.
QHostAddress ownAddress(const QHostAddress &listen) {
    // A wildcard listen address cannot be connected to, so the gateway gets the loopback address
    // of the same family. A named address is used as it is.
    if (listen == QHostAddress::Any || listen == QHostAddress::AnyIPv4)
        return QHostAddress(QHostAddress::LocalHost);
    if (listen == QHostAddress::AnyIPv6)
        return QHostAddress(QHostAddress::LocalHostIPv6);
    return listen;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("chat-relay"));
    const Options options = parseOptions(app);

    // Only the accounts are passed, so the relay runs with default RelayLimits.
    RelayServer server(options.accounts);
    if (!server.listen(options.listen, options.port))
        fail(QStringLiteral("TCP port %1: %2").arg(options.port).arg(server.errorString()));
    // Uses server.port() rather than options.port, so a requested port 0 is shown as the free port
    // actually taken.
    announce(QStringLiteral("TCP on %1 port %2 for panels; accounts: %3")
                 .arg(addressText(options.listen))
                 .arg(server.port())
                 .arg(options.accounts.size()));
    QObject::connect(&server, &RelayServer::event,
                     [](const QString &word, const QString &text) { log(word, text); });

    std::unique_ptr<Gateway> gateway;
    if (options.gateway) {
        // Created only after listen() succeeded, so the gateway gets the port the relay really
        // holds; the unique_ptr keeps it alive until exec() returns.
        gateway =
            std::make_unique<Gateway>(ownAddress(options.listen), server.port(), *options.gateway,
                                      options.controllerHost, options.controllerPort);
        QObject::connect(gateway.get(), &Gateway::event,
                         [](const QString &text) { log(QStringLiteral("gateway"), text); });
        announce(QStringLiteral("gateway %1 passes tasks to the controller at %2:%3")
                     .arg(options.gateway->user, options.controllerHost)
                     .arg(options.controllerPort));
        gateway->start();
    }

    console::quitOnSignals();

    return QCoreApplication::exec();
}
