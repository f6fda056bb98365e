#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The command numbers: positions in the table of function names of the
// line-oriented script language.
enum class LineCommand : int {
    UpdateUI,
    SendTCP,
    StrToken,
    ShowMessage,
    SendUDP,
    Format,
    FormatRev,
    SendSMS,
    Httpget,
    Sleep,
    GetUIValue,
    UrlEncode,
    SecondToTime,
    Close,
    Rev1,
    Rev2,
    HttpPost,
    MidStr,
    Trim,
    DelStr,
    Now,
    Round,
    Inc,
    Dec,
    Percent,
    open,
    GotoPage,
    Div,
    Mul,
    call,
};

// The function names, the command number of each being its position.
const std::array<QString, 30> &lineCommandNames();

// The command number 0..29 of a function name in any case, or -1.
int SearchcmdID(QStringView commandName);

// Whether a function stands behind the command: some names of the table
// have none, and a call of them does nothing.
bool lineCommandRuns(int commandNumber);
