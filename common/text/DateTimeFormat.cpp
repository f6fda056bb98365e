/*
 * Formats a date and time by a format string. Writer walks the format one run of equal characters
 * at a time and upper-cases each character into a token. writeToken then emits the matching date
 * or time part and says how much of the format it used. Tokens such as "c", "t" and five or more
 * "d" call write again with a fixed format. Output stops growing once it reaches
 * MaxBuiltTextLength and is cut to that length at the end.
 */
#include "text/DateTimeFormat.h"

#include "text/DelphiFormat.h"
#include "text/TextLimits.h"

#include <QStringList>

#include <algorithm>

namespace text {
namespace {

const QString shortDateFormat = QStringLiteral("yyyy-mm-dd");
const QString longDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
const QString shortTimeFormat = QStringLiteral("hh:nn");
const QString longTimeFormat = QStringLiteral("hh:nn:ss");
const QStringList shortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const QStringList longMonthNames = {"January",   "February", "March",    "April",
                                    "May",       "June",     "July",     "August",
                                    "September", "October",  "November", "December"};
// From Sunday, as QDate::dayOfWeek() % 7 counts.
const QStringList shortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const QStringList longDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};

QString number(int value, int leastDigits) {
    return QString::number(value).rightJustified(leastDigits, QLatin1Char('0'));
}

bool startsAt(const QString &format, int pos, const char *word) {
    return QStringView(format).mid(pos).startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

// Writes one format; the short and long forms it refers to are written by
// the same rules.
class Writer {
public:
    Writer(const QDate &date, const QTime &time) : date_(date), time_(time) {}

    void write(const QString &format, QString &out) const {
        QChar lastLetter;
        int pos = 0;
        // End of the run of equal characters that pos is in. A token may take
        // less than its run; the rest of the run is not counted again, which
        // keeps formatting linear in the length of the format.
        int runEnd = 0;
        // The loop stops once the output reaches the limit, but a nested write can pass it;
        // FormatDateTime truncates afterwards.
        while (pos < format.size() && out.size() < MaxBuiltTextLength) {
            const QChar starter = format.at(pos);
            if (pos >= runEnd) {
                runEnd = pos + 1;
                while (runEnd < format.size() && format.at(runEnd) == starter)
                    ++runEnd;
            }
            const int count = runEnd - pos;
            // Characters outside Latin-1 become 0 and are copied as they are by the default case.
            char token = starter.toUpper().toLatin1();
            if (token >= 'A' && token <= 'Z') {
                // An "m" run after an hour token, with no other letter between, means minutes. In
                // "hh:mm" the ":" is no letter, so "mm" writes minutes.
                if (token == 'M' && lastLetter == QLatin1Char('H'))
                    token = 'N';
                lastLetter = QLatin1Char(token);
            }
            pos += writeToken(token, format, pos, count, out);
        }
    }

private:
    // Returns how many characters of the format the token took.
    int writeToken(char token, const QString &format, int pos, int count, QString &out) const {
        switch (token) {
        case 'Y':
            // Up to two "y" give the year's last two digits (1999 gives "99"); more give at least
            // four digits.
            out += count <= 2 ? number(date_.year() % 100, 2) : number(date_.year(), 4);
            return count;
        case 'M':
            // For month 3, "m" gives 3, "mm" gives 03, "mmm" gives Mar, and four or more give
            // March.
            out += count <= 2   ? number(date_.month(), count)
                   : count == 3 ? shortMonthNames.at(date_.month() - 1)
                                : longMonthNames.at(date_.month() - 1);
            return count;
        case 'D':
            writeDay(count, out);
            return count;
        case 'H':
            // The hour looks ahead from the end of its own run, so an am/pm token later in the
            // format switches it to a 12-hour clock.
            out += number(hour(format, pos + count), std::min(count, 2));
            return count;
        case 'N':
            out += number(time_.minute(), std::min(count, 2));
            return count;
        case 'S':
            out += number(time_.second(), std::min(count, 2));
            return count;
        case 'Z':
            out += number(time_.msec(), std::min(count, 3));
            return count;
        case 'T':
            write(count == 1 ? shortTimeFormat : longTimeFormat, out);
            return count;
        case 'C':
            write(shortDateFormat, out);
            // Milliseconds are ignored: at midnight to the second, only the date is written.
            if (time_.hour() != 0 || time_.minute() != 0 || time_.second() != 0) {
                out += QLatin1Char(' ');
                write(longTimeFormat, out);
            }
            return count;
        case 'A':
            return writeHalfOfDay(format, pos, out);
        case '\'':
        case '"':
            return writeQuoted(format, pos, out);
        default:
            out += format.at(pos);
            return 1;
        }
    }

    void writeDay(int count, QString &out) const {
        // dayOfWeek counts Monday as 1 through Sunday as 7; modulo 7 turns Sunday into 0, the
        // first name in the day tables.
        const int weekday = date_.dayOfWeek() % 7;
        switch (count) {
        case 1:
        case 2:
            out += number(date_.day(), count);
            break;
        case 3:
            out += shortDayNames.at(weekday);
            break;
        case 4:
            out += longDayNames.at(weekday);
            break;
        case 5:
            write(shortDateFormat, out);
            break;
        default:
            write(longDateFormat, out);
        }
    }

    // The hour, on a 12-hour clock when an am/pm token comes before the next
    // hour token (quoted text aside).
    int hour(const QString &format, int from) const {
        const int hour = time_.hour();
        bool quoted = false;
        for (int i = from; i < format.size(); ++i) {
            const QChar c = format.at(i).toUpper();
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quoted = !quoted;
            } else if (c == QLatin1Char('H')) {
                break;
            } else if (c == QLatin1Char('A') && !quoted) {
                const bool twelve = startsAt(format, i, "am/pm") || startsAt(format, i, "a/p") ||
                                    startsAt(format, i, "ampm");
                if (twelve)
                    return hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
                // Any other "a" ends the search and leaves the 24-hour clock.
                break;
            }
        }
        return hour;
    }

    int writeHalfOfDay(const QString &format, int pos, QString &out) const {
        const bool pm = time_.hour() >= 12;
        if (startsAt(format, pos, "am/pm")) {
            // The two letters come from the format itself, so "AM/PM" writes upper case and
            // "am/pm" writes lower case.
            out += format.mid(pm ? pos + 3 : pos, 2);
            return 5;
        }
        if (startsAt(format, pos, "a/p")) {
            out += format.at(pm ? pos + 2 : pos);
            return 3;
        }
        if (startsAt(format, pos, "ampm")) {
            out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
            return 4;
        }
        out += format.at(pos);
        return 1;
    }

    static int writeQuoted(const QString &format, int pos, QString &out) {
        // The quote must close with the same character. An unclosed quote takes the rest of the
        // format as text, so "'at h" writes "at h".
        const int end = format.indexOf(format.at(pos), pos + 1);
        const int stop = end < 0 ? format.size() : end;
        out += format.mid(pos + 1, stop - pos - 1);
        return (end < 0 ? stop : stop + 1) - pos;
    }

    QDate date_;
    QTime time_;
};

} // namespace

QString FormatDateTime(const QString &format, const QDateTime &when) {
    if (!when.isValid())
        return {};
    QString out;
    // An empty format means "c": the short date, plus the long time unless it is midnight.
    Writer(when.date(), when.time()).write(format.isEmpty() ? QStringLiteral("c") : format, out);
    out.truncate(MaxBuiltTextLength);
    return out;
}

QString DefaultDateTimeText(const QDateTime &when) {
    return FormatDateTime(QStringLiteral("c"), when);
}

QString nowText(const QString &format) {
    const QDateTime moment = QDateTime::currentDateTime();
    // A format shorter than two characters also gives the default text, so "t" alone gives the
    // same as "c".
    return format.size() >= 2 ? FormatDateTime(format, moment) : DefaultDateTimeText(moment);
}

QString secondToTime(qint64 seconds) {
    if (seconds < 0)
        return {};
    // The hours are not wrapped at 24: 90000 seconds gives hours 25, minutes 0 and seconds 0.
    return Format(QStringLiteral("%-.2d:%-.2d:%-.2d"),
                  {seconds / 3600, seconds % 3600 / 60, seconds % 60});
}

} // namespace text
