/*
 * Builds text from a format with %-items and a list of typed arguments, in one pass over the
 * format. Format runs a Formatter, which copies plain characters, turns "%%" into one "%", and for
 * each item reads an optional argument index, justification, width and precision into an Item. It
 * then takes the next argument and converts it by the item's type letter. The first bad item or
 * missing argument stops the pass with a message template, and Format then returns an empty text
 * and puts that template, filled with the whole format, into the error.
 */
#include "text/DelphiFormat.h"

#include "text/FloatText.h"
#include "text/TextLimits.h"

#include <algorithm>
#include <limits>

namespace text {
namespace {

// Both templates get the whole format in place of %1, inside Format.
const char *const invalidFormat = "Format '%1' invalid or incompatible with argument";
const char *const argumentMissing = "No argument for format '%1'";
// Caps widths and precisions so that a runaway number cannot build a huge text.
constexpr int maxNumber = 99999;

// One parsed item. A precision of -1 means none was given, a width of 0 means no padding, and type
// holds the item's letter in upper case.
struct Item {
    bool leftJustify = false;
    int width = 0;
    int precision = -1;
    char type = 0;
};

// Integers that fit in 32 signed bits are read as 32-bit unsigned and larger ones as 64-bit. So -1
// gives 4294967295 (hex FFFFFFFF), while a value below the 32-bit range gives its full 64-bit
// pattern.
quint64 asUnsigned(qint64 value) {
    const bool fits32 =
        value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
    return fits32 ? quint64(quint32(value)) : quint64(value);
}

QString withLeastDigits(const QString &digits, int precision) {
    return digits.rightJustified(precision, QLatin1Char('0'));
}

// Precision is the least number of digits, padded with zeros, and a precision of -1 or 0 pads
// nothing. 'D' puts the sign in front of the padded digits, so -5 with precision 3 gives "-005".
// Any other letter (only 'P' reaches the default) gives at least 8 upper-case hex digits whatever
// the precision.
QString integerText(char type, qint64 value, int precision) {
    switch (type) {
    case 'D': {
        // Negating as unsigned keeps the smallest qint64 in range, where -value would overflow.
        const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
        const QString digits = withLeastDigits(QString::number(magnitude), precision);
        return value < 0 ? QLatin1Char('-') + digits : digits;
    }
    case 'U':
        return withLeastDigits(QString::number(asUnsigned(value)), precision);
    case 'X':
        return withLeastDigits(QString::number(asUnsigned(value), 16).toUpper(), precision);
    default:
        return withLeastDigits(QString::number(asUnsigned(value), 16).toUpper(), 8);
    }
}

// Without a precision, 'E' and 'G' use 15 and 'F' uses 2. 'N' and 'M' take the default branch,
// which differs from 'F' only in fixedText's last argument.
QString realText(char type, double value, int precision) {
    switch (type) {
    case 'E':
        return exponentText(value, precision < 0 ? 15 : precision);
    case 'G':
        return generalText(value, precision < 0 ? 15 : precision);
    case 'F':
        return fixedText(value, precision < 0 ? 2 : precision, false);
    default:
        return fixedText(value, precision < 0 ? 2 : precision, true);
    }
}

// Walks the format once; the first failure stops it.
class Formatter {
public:
    Formatter(const QString &format, const QVector<FormatArg> &args)
        : format_(format), args_(args) {}

    // The failure's message template, or null when `out` holds the whole text.
    const char *run(QString &out) {
        // The loop also ends once the text reaches MaxBuiltTextLength, and Format then cuts
        // whatever the last item added past it.
        while (pos_ < format_.size() && out.size() < MaxBuiltTextLength) {
            const QChar c = format_.at(pos_++);
            if (c != QLatin1Char('%'))
                out += c;
            else if (next('%'))
                out += c;
            else if (!appendItem(out))
                return failure_;
        }
        return nullptr;
    }

private:
    // Consumes `c` only when it is the next format character.
    bool next(char c) {
        if (pos_ < format_.size() && format_.at(pos_) == QLatin1Char(c)) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Stores the template for run and returns false, so callers can write "return fail(...)".
    bool fail(const char *failure) {
        failure_ = failure;
        return false;
    }

    // Arguments are used in order from argIndex_, which an index before ':' can move. Going past
    // the end fails with argumentMissing.
    const FormatArg *takeArgument() {
        if (argIndex_ >= args_.size()) {
            fail(argumentMissing);
            return nullptr;
        }
        return &args_.at(argIndex_++);
    }

    // Digits or "*"; `number` stays -1 when neither is there.
    bool readNumber(int &number) {
        number = -1;
        // "*" takes its value from the next argument, which must be an integer. The value is
        // capped at maxNumber, and a negative value stays negative for readItem to clamp to 0.
        if (next('*')) {
            const FormatArg *arg = takeArgument();
            if (!arg)
                return false;
            if (!arg->integer())
                return fail(invalidFormat);
            number = int(std::min<qint64>(*arg->integer(), maxNumber));
            return true;
        }
        while (pos_ < format_.size() && format_.at(pos_).isDigit()) {
            // Digits accumulate with a cap: "123" gives 1, then 12, then 123, and any longer run
            // stops at 99999.
            number = std::min(std::max(number, 0) * 10 + format_.at(pos_).digitValue(), maxNumber);
            ++pos_;
        }
        return true;
    }

    // Reads [index:][-][width][.precision]type. A number followed by ':' is a zero-based argument
    // index: "%1:s" takes args[1], and later items go on from args[2]. Without ':', that first
    // number is the width, and '-' is only looked for when no number came first, so "%5d" is
    // right-justified in 5 and "%-5d" left-justified.
    bool readItem(Item &item) {
        int number = -1;
        if (!readNumber(number))
            return false;
        if (next(':')) {
            argIndex_ = std::max(number, 0);
            number = -1;
        }
        if (number < 0) {
            item.leftJustify = next('-');
            if (!readNumber(number))
                return false;
        }
        item.width = std::max(number, 0);
        if (next('.')) {
            if (!readNumber(number))
                return false;
            // A '.' with no digits after it gives precision 0.
            item.precision = std::max(number, 0);
        }
        // A format that ends in '%' or in an unfinished item has no type letter and is invalid.
        if (pos_ >= format_.size())
            return fail(invalidFormat);
        item.type = format_.at(pos_++).toUpper().toLatin1();
        return true;
    }

    // Each letter needs its own kind of argument, else invalidFormat: D, U, X and P take integers;
    // E, F, G, N and M take reals; S takes text. 'S' with a precision keeps that many leading
    // characters, so "%.3s" of "abcdef" gives "abc".
    bool convert(const Item &item, const FormatArg &arg, QString &text) {
        switch (item.type) {
        case 'D':
        case 'U':
        case 'X':
        case 'P':
            if (!arg.integer())
                return fail(invalidFormat);
            text = integerText(item.type, *arg.integer(), item.precision);
            return true;
        case 'E':
        case 'F':
        case 'G':
        case 'N':
        case 'M':
            if (!arg.real())
                return fail(invalidFormat);
            text = realText(item.type, *arg.real(), item.precision);
            return true;
        case 'S':
            if (!arg.text())
                return fail(invalidFormat);
            text = item.precision >= 0 ? arg.text()->left(item.precision) : *arg.text();
            return true;
        default:
            return fail(invalidFormat);
        }
    }

    bool appendItem(QString &out) {
        Item item;
        if (!readItem(item))
            return false;
        const FormatArg *arg = takeArgument();
        QString text;
        if (!arg || !convert(item, *arg, text))
            return false;
        // Padding adds spaces up to `width` and never cuts a longer text, so "%-4d" of 7 gives "7
        // ".
        out += item.leftJustify ? text.leftJustified(item.width) : text.rightJustified(item.width);
        return true;
    }

    // Held by reference, so a Formatter must not outlive the format and arguments it was made
    // with; Format uses it only as a temporary.
    const QString &format_;
    const QVector<FormatArg> &args_;
    int pos_ = 0;
    int argIndex_ = 0;
    const char *failure_ = nullptr;
};

} // namespace

// On success the error, when one is asked for, is set to an empty text.
QString Format(const QString &format, const QVector<FormatArg> &args, QString *error) {
    QString out;
    const char *failure = Formatter(format, args).run(out);
    if (error)
        *error = failure ? QString::fromLatin1(failure).arg(format) : QString();
    if (failure)
        return QString();
    out.truncate(MaxBuiltTextLength);
    return out;
}

} // namespace text
