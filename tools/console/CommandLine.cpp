/*
 * Wraps QCommandLineParser for the network tools. The constructor registers --help and --listen,
 * addValue() and addFlag() register each tool's options, and process() parses them. Only after
 * that do listenAddress() and port() read values, and a bad value ends the program through fail().
 */
#include "CommandLine.h"

#include "ToolConsole.h"

#include <QCoreApplication>

namespace console {

namespace {

constexpr uint HighestPort = 65535;

QCommandLineOption valueOption(const char *name, const char *description, const char *valueName,
                               const char *defaultValue) {
    // Names and value names are read as Latin-1, descriptions as UTF-8.
    return QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description),
                              QString::fromLatin1(valueName), QString::fromLatin1(defaultValue));
}

} // namespace

CommandLine::CommandLine(const QString &description)
    : m_listen(valueOption("listen", "Address to listen on (default: any).", "address", "")) {
    m_parser.setApplicationDescription(description);
    m_parser.addHelpOption();
    m_parser.addOption(m_listen);
}

QCommandLineOption CommandLine::addValue(const char *name, const char *description,
                                         const char *valueName, const char *defaultValue) {
    const QCommandLineOption option = valueOption(name, description, valueName, defaultValue);
    m_parser.addOption(option);
    return option;
}

QCommandLineOption CommandLine::addFlag(const char *name, const char *description) {
    const QCommandLineOption option(QString::fromLatin1(name), QString::fromUtf8(description));
    m_parser.addOption(option);
    return option;
}

void CommandLine::process(const QCoreApplication &app) {
    m_parser.process(app);
    if (!m_parser.positionalArguments().isEmpty())
        fail(QStringLiteral("unexpected argument '%1' (see --help)")
                 .arg(m_parser.positionalArguments().constFirst()));
}

QHostAddress CommandLine::listenAddress() const {
    QHostAddress address(QHostAddress::Any);
    // Without --listen the address stays Any; a host name such as localhost is no IP address and
    // fails.
    if (m_parser.isSet(m_listen) && !address.setAddress(m_parser.value(m_listen)))
        fail(QStringLiteral("--listen: '%1' is no IP address").arg(m_parser.value(m_listen)));
    return address;
}

quint16 CommandLine::port(const QCommandLineOption &option, uint lowest) const {
    const QString text = m_parser.value(option);
    const std::optional<quint16> number = portNumber(text, lowest);
    if (!number)
        fail(QStringLiteral("--%1: '%2' is no port number (%3 to %4)")
                 .arg(option.names().constFirst(), text)
                 .arg(lowest)
                 .arg(HighestPort));
    return *number;
}

// Empty or non-numeric text fails toUInt, and so does a number outside the range: 70000 is above
// 65535 and gives nothing.
std::optional<quint16> portNumber(const QString &text, uint lowest) {
    bool ok = false;
    const uint port = text.toUInt(&ok);
    if (!ok || port < lowest || port > HighestPort)
        return std::nullopt;
    return quint16(port);
}

} // namespace console
