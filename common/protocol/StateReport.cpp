/*
 * Splits a controller's state report into lines of name|text|alpha and keeps only those that carry
 * something, each with its opacity number and whether it is a script line. The other two functions
 * only test a batch or report for a marker text.
 */
#include "protocol/StateReport.h"

#include "protocol/WireTexts.h"

#include <QRegularExpression>

#include <tuple>

namespace protocol {

namespace {

// Alpha is 0..100 after trimming; anything else leaves opacity and state alone.
int alphaOf(QStringView field) {
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    // For example " 50 " gives 50, while "101", "-1" or "abc" give -1.
    return ok && value >= 0 && value <= 100 ? value : -1;
}

} // namespace

bool ReportLine::operator==(const ReportLine &other) const {
    return std::tie(name, text, alpha, isScript, raw) ==
           std::tie(other.name, other.text, other.alpha, other.isScript, other.raw);
}

QList<ReportLine> parseReport(const QString &report) {
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
    QList<ReportLine> lines;
    for (const QString &line : report.split(lineEnds)) {
        // Only the first three of at most five "|"-separated fields matter.
        const qsizetype first = line.indexOf(u'|');
        const qsizetype second = first < 0 ? -1 : line.indexOf(u'|', first + 1);
        // A line needs a non-empty name and two "|". "Lamp|On" and "|On|50" are dropped, and so is
        // the marker line, which has no "|".
        if (first <= 0 || second < 0)
            continue;
        const qsizetype third = line.indexOf(u'|', second + 1);
        ReportLine parsed;
        parsed.name = line.left(first);
        parsed.text = line.mid(first + 1, second - first - 1);
        // Without a third "|" the alpha runs to the line end, so "Lamp|On|50" and "Lamp|On|50|x"
        // both give alpha 50.
        const qsizetype alphaEnd = third < 0 ? line.size() : third;
        parsed.alpha = alphaOf(QStringView(line).mid(second + 1, alphaEnd - second - 1));
        parsed.isScript = parsed.name.contains(QLatin1String(ScriptLineMark));
        parsed.raw = line;
        lines.append(parsed);
    }
    return lines;
}

bool isReport(const QString &batch) {
    return batch.contains(QLatin1String(ReportMarker));
}

bool forbidsPanel(const QString &report) {
    return report.contains(QLatin1String(ForbidAll));
}

} // namespace protocol
