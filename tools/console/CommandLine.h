#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QHostAddress>

#include <optional>

class QCoreApplication;

namespace console {

// The command line of a substitute tool that listens on the network: --help,
// --listen and the tool's own options. A mistake in it ends the program
// through fail(), with one line on standard error and exit code 1.
class CommandLine {
public:
    explicit CommandLine(const QString &description);

    // An option with a value and its default (empty for none), in the order
    // that --help lists them.
    QCommandLineOption addValue(const char *name, const char *description, const char *valueName,
                                const char *defaultValue);
    QCommandLineOption addFlag(const char *name, const char *description);

    // --help and unknown options end the program here, as does any
    // argument that is not an option.
    void process(const QCoreApplication &app);

    bool isSet(const QCommandLineOption &option) const { return m_parser.isSet(option); }
    QString value(const QCommandLineOption &option) const { return m_parser.value(option); }
    QStringList values(const QCommandLineOption &option) const { return m_parser.values(option); }

    // Any address unless --listen names one.
    QHostAddress listenAddress() const;
    // The option's value as a port from `lowest` to 65535.
    quint16 port(const QCommandLineOption &option, uint lowest) const;

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_listen;
};

// A port from `lowest` to 65535, or nothing when the text is none.
std::optional<quint16> portNumber(const QString &text, uint lowest);

} // namespace console
