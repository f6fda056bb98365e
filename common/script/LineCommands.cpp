/*
 * Maps function names of the line-oriented script language to command numbers by their position in
 * one fixed table, and tells which numbers have a function behind them. Names match with ASCII
 * letters folded to lower case. A name holding anything beyond ASCII is fully case folded first.
 */
#include "LineCommands.h"

#include "LineText.h"

#include <algorithm>

namespace {

bool equalIgnoringAsciiCase(QStringView a, QStringView b) {
    // The four-iterator std::equal also requires equal lengths, so "Sleep" does not match
    // "Sleeps".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](QChar x, QChar y) { return asciiLower(x) == asciiLower(y); });
}

} // namespace

const std::array<QString, 30> &lineCommandNames() {
    // The order must follow LineCommand, since a name's index is its command number: "SendTCP" is
    // 1 and "call" is 29.
    static const std::array<QString, 30> ALX_tokens = {
        QStringLiteral("UpdateUI"),     QStringLiteral("SendTCP"),    QStringLiteral("StrToken"),
        QStringLiteral("ShowMessage"),  QStringLiteral("SendUDP"),    QStringLiteral("Format"),
        QStringLiteral("FormatRev"),    QStringLiteral("SendSMS"),    QStringLiteral("Httpget"),
        QStringLiteral("Sleep"),        QStringLiteral("GetUIValue"), QStringLiteral("UrlEncode"),
        QStringLiteral("SecondToTime"), QStringLiteral("Close"),      QStringLiteral("Rev?"),
        QStringLiteral("Rev?"),         QStringLiteral("HttpPost"),   QStringLiteral("MidStr"),
        QStringLiteral("Trim"),         QStringLiteral("DelStr"),     QStringLiteral("Now"),
        QStringLiteral("Round"),        QStringLiteral("Inc"),        QStringLiteral("Dec"),
        QStringLiteral("Percent"),      QStringLiteral("open"),       QStringLiteral("GotoPage"),
        QStringLiteral("Div"),          QStringLiteral("Mul"),        QStringLiteral("call"),
    };
    return ALX_tokens;
}

int SearchcmdID(QStringView commandName) {
    // Script names are ASCII; anything else is folded in full first, and
    // what is left beyond ASCII then matches no name of the table.
    const QString folded =
        isAsciiText(commandName) ? QString() : commandName.toString().toCaseFolded();
    // A null folded string marks the ASCII case, where the name is compared as given.
    const QStringView name = folded.isNull() ? commandName : QStringView(folded);
    const std::array<QString, 30> &names = lineCommandNames();
    // In table order, so of the two "Rev?" the first number wins.
    for (int i = 0; i < int(names.size()); ++i) {
        if (equalIgnoringAsciiCase(name, names[i]))
            return i;
    }
    return -1;
}

bool lineCommandRuns(int commandNumber) {
    switch (LineCommand(commandNumber)) {
    case LineCommand::UrlEncode:
    case LineCommand::Rev1:
    case LineCommand::Rev2:
    case LineCommand::call:
        return false;
    default:
        // Any other number in 0..29 runs. The -1 of a failed search, and 30 and above, land here
        // and give false.
        return commandNumber >= 0 && commandNumber < int(lineCommandNames().size());
    }
}
