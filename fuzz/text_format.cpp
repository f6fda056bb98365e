// Format and FormatDateTime: the first line of the input is the format and
// every further line one argument: a whole number is an integer, any other
// number a float, anything else a string, and a leading "'" makes the rest
// of the line a string whatever it holds. FormatDateTime gets the same
// format and the moment of the first integer, in milliseconds since 1970.
#include "FuzzInput.h"

#include "text/DateTimeFormat.h"
#include "text/DelphiFormat.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

text::FormatArg argumentOf(const QString &line) {
    if (line.startsWith(u'\''))
        return text::FormatArg(line.mid(1));
    bool ok = false;
    if (const qint64 integer = line.toLongLong(&ok); ok)
        return text::FormatArg(integer);
    if (const double real = line.toDouble(&ok); ok)
        return text::FormatArg(real);
    return text::FormatArg(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QStringList lines = inputText(data, size).split(u'\n');
    QVector<text::FormatArg> args;
    std::optional<qint64> msecs;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        args.append(argumentOf(lines.at(i)));
        if (const qint64 *integer = args.constLast().integer(); integer && !msecs)
            msecs = *integer;
    }
    text::Format(lines.constFirst(), args);
    text::FormatDateTime(lines.constFirst(),
                         QDateTime::fromMSecsSinceEpoch(msecs.value_or(0), Qt::UTC));
    return 0;
}
