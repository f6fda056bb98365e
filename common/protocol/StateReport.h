#pragma once

#include <QList>
#include <QString>

namespace protocol {

// One line of a state report that carries something: a new text, opacity or
// state for a named object, or (a script line) Lua code to run.
struct ReportLine {
    QString name;
    // The object's text, or the code of a script line.
    QString text;
    // 0..100, or -1 when the field is not such a number: opacity and state stay.
    int alpha = -1;
    bool isScript = false;
    // The line as it came, without its line end.
    QString raw;

    bool operator==(const ReportLine &other) const;
};

// The lines of a report: "@RTD_BEGIN", then lines name|text|alpha, where
// further "|" fields after the alpha are ignored. Lines with fewer than three
// fields or an empty name, and the marker line, carry nothing and are left out.
QList<ReportLine> parseReport(const QString &report);

bool isReport(const QString &batch);
// The controller forbids the panel.
bool forbidsPanel(const QString &report);

} // namespace protocol
