/*
 * Built-in functions of the line-oriented script language. AL_RegFunction turns the command number
 * into a LineCommand and reads its arguments by position from the ParaDb: texts from AString and
 * integers from Asingle. Most cases pass these to the ScriptHost or to the helpers here. A failing
 * function either shows a status-line message or throws LineScriptAbort to end the run.
 */
#include "LineLibrary.h"

#include "ScriptHost.h"
#include "script/LineText.h"
#include "text/DateTimeFormat.h"
#include "text/DelphiFormat.h"
#include "text/Rounding.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

// The seconds a message stays in the status line.
constexpr int StrTokenErrorSeconds = 5;
constexpr int FormatErrorSeconds = 3;
constexpr int ShowMessageSeconds = 5;

// A flag above zero adds one line feed, so ("ping", 1) gives "ping\n" and ("ping", 0) gives
// "ping".
QString withLineEnd(const QString &data, int flag) {
    return flag > 0 ? data + QLatin1Char('\n') : data;
}

QString sendTcp(const ParaDb &a, ScriptHost &host) {
    const QString data = withLineEnd(a.AString[1], a.Asingle[1]);
    if (a.AString[0].isEmpty() || data.isEmpty())
        return {};
    // The arguments are address S0, port I0 (passed on as text), data S1, line-end flag I1 and
    // timeout I2; a timeout under 100 ms, say 50, becomes 2000.
    const int timeoutMs = a.Asingle[2] >= 100 ? a.Asingle[2] : 2000;
    return host.idSendTCP(a.AString[0], QString::number(a.Asingle[0]), data, timeoutMs);
}

void sendUdp(const ParaDb &a, ScriptHost &host) {
    const QString data = withLineEnd(a.AString[1], a.Asingle[1]);
    if (a.AString[0].isEmpty() || a.Asingle[0] <= 0 || data.isEmpty())
        return;
    // Here any timeout above 9 ms is kept, and smaller ones become 1000.
    const int timeoutMs = a.Asingle[2] > 9 ? a.Asingle[2] : 1000;
    host.idSendUDP(a.AString[0], static_cast<quint16>(a.Asingle[0]), data, timeoutMs);
}

QString StrTokenReg(const QString &subject, const QString &pattern, ScriptHost &host) {
    // An empty subject or pattern returns the subject unchanged; a valid pattern gives its first
    // whole match, or empty text when nothing matches.
    if (subject.isEmpty() || pattern.isEmpty())
        return subject;
    const QRegularExpression expression(pattern);
    if (!expression.isValid()) {
        host.ShowInfoByMain(expression.errorString(), StrTokenErrorSeconds, false);
        return {};
    }
    return expression.match(subject).captured(0);
}

void showMessage(const ParaDb &a, ScriptHost &host) {
    // The two-character sequence backslash-quote in the message becomes a plain quote, and I0
    // equal to 1 sets the host's third argument.
    const QString info =
        QString(a.AString[0]).replace(QStringLiteral("\\\""), QStringLiteral("\""));
    host.ShowInfoByMain(info, ShowMessageSeconds, a.Asingle[0] == 1);
}

// The value list is always the same eleven entries, whatever the format asks.
QString formatted(const ParaDb &a, ScriptHost &host, bool sourceOnError) {
    const QString &format = a.AString[0];
    if (format.isEmpty())
        return {};
    QVector<text::FormatArg> values;
    // String entries come first, S1 to S5, then integers I0 to I5, so I0 is the sixth value the
    // format sees.
    for (int i = 1; i <= 5; ++i)
        values.append(text::FormatArg(a.AString[i]));
    for (int i = 0; i <= 5; ++i)
        values.append(text::FormatArg(a.Asingle[i]));
    QString error;
    const QString result = text::Format(format, values, &error);
    if (error.isEmpty())
        return result;
    host.ShowInfoByMain(error, FormatErrorSeconds, false);
    // FormatRev gives back the unformatted format text on error while Format gives empty text;
    // both show the error for three seconds.
    return sourceOnError ? format : QString();
}

void sleepFor(const ParaDb &a, ScriptHost &host) {
    // A negative time skips the wait, and a Sleep that returns false ends the whole run.
    if (a.Asingle[0] >= 0 && !host.Sleep(a.Asingle[0]))
        throw LineScriptAbort("the program is ending");
}

QString getUiValue(const ParaDb &a, ScriptHost &host) {
    if (a.AString[0].isEmpty())
        return {};
    return host.GetUIValue(a.AString[0]).replace(QStringLiteral("[\\r]"), QStringLiteral("\r"));
}

QString secondsAsTime(const ParaDb &a) {
    const QString &s0 = a.AString[0];
    // A numeric S0 wins over I0, so the arguments "90",5 convert 90.
    return text::secondToTime(StrISNumber(s0) ? StrToIntDef(s0, -1) : a.Asingle[0]);
}

// Copy as in the classic runtime: a start before the text counts from its first
// character, a start beyond it or a negative count gives nothing.
QString MidStr(const QString &s, int start, int count) {
    // For "hello": start 0 with count 3 gives "hel", start 2 with count 10 gives "ello", and start
    // 9 gives empty text.
    const qsizetype from = start < 1 ? 0 : qMin<qsizetype>(start - 1, s.size());
    return count < 0 ? QString() : s.mid(from, qMin<qsizetype>(count, s.size() - from));
}

// Delete as in the classic runtime: nothing happens unless the start lies within
// the text and the count is positive.
QString DelStr(const QString &s, int start, int count) {
    // "hello" with start 2 and count 2 gives "hlo"; a count that runs past the end removes
    // everything through the end.
    if (start < 1 || start > s.size() || count <= 0)
        return s;
    return QString(s).remove(start - 1, count);
}

QString roundText(const ParaDb &a) {
    // A text argument shorter than two characters is ignored, and I0 is returned as text instead.
    if (a.AString[0].size() < 2)
        return QString::number(a.Asingle[0]);
    // The system locale decides the decimal separator, and a group separator makes the text
    // invalid.
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(a.AString[0], &ok);
    // Rounding has no answer beyond 64 bits either.
    if (!ok || !std::isfinite(value) || std::fabs(value) >= 9223372036854775808.0)
        throw LineScriptAbort("not a number");
    return QString::number(text::roundHalfEven(value));
}

// 32-bit sums wrap around like the classic integers.
qint32 wrapped(qint64 value) {
    // For example, 2147483647 plus 1 gives -2147483648.
    return static_cast<qint32>(static_cast<quint32>(value));
}

void openUrl(const ParaDb &a, ScriptHost &host) {
    // A text shorter than two characters opens nothing.
    if (a.AString[0].size() >= 2)
        host.OpenURL(a.AString[0]);
}

void gotoPage(const ParaDb &a, ScriptHost &host) {
    // ".ui" may appear anywhere in the text, not only at its end.
    if (a.AString[0].contains(QStringLiteral(".ui")))
        host.LoadUI(a.AString[0]);
}

} // namespace

QString AL_RegFunction(int commandNumber, const ParaDb &para, ScriptHost &host) {
    const auto &S = para.AString;
    const auto &I = para.Asingle;
    using C = LineCommand;
    switch (static_cast<LineCommand>(commandNumber)) {
    case C::UpdateUI:
        // Nothing is updated when S0 is empty.
        if (!S[0].isEmpty())
            host.UpdateUI(S[0], S[1], I[0], I[1]);
        return {};
    case C::SendTCP:
        return sendTcp(para, host);
    case C::StrToken:
        return StrTokenReg(S[0], S[1], host);
    case C::ShowMessage:
        showMessage(para, host);
        return {};
    case C::SendUDP:
        sendUdp(para, host);
        return {};
    case C::Format:
        return formatted(para, host, false);
    case C::FormatRev:
        return formatted(para, host, true);
    case C::SendSMS:
        // A message goes out only when S1 is not empty.
        if (!S[1].isEmpty())
            host.SendSMS(S[0], S[1]);
        return {};
    case C::Httpget:
        // When I0 is under 100, HttpGet falls back to 2000 ms and HttpPost below to 3000 ms.
        return host.idHttpGet(S[0], I[0] >= 100 ? I[0] : 2000);
    case C::Sleep:
        sleepFor(para, host);
        return {};
    case C::GetUIValue:
        return getUiValue(para, host);
    case C::SecondToTime:
        return secondsAsTime(para);
    case C::Close:
        host.CloseApp();
        return {};
    case C::HttpPost:
        return host.idHttpPost(S[0], S[1], I[0] >= 100 ? I[0] : 3000);
    case C::MidStr:
        return MidStr(S[0], I[0], I[1]);
    case C::Trim:
        return trimBlanks(S[0]);
    case C::DelStr:
        return DelStr(S[0], I[0], I[1]);
    case C::Now:
        return text::nowText(S[0]);
    case C::Round:
        return roundText(para);
    case C::Inc:
        // The sum is formed in 64 bits, so it cannot overflow before wrapped folds it back to 32
        // bits.
        return QString::number(wrapped(qint64(I[0]) + I[1]));
    case C::Dec:
        return QString::number(wrapped(qint64(I[0]) - I[1]));
    case C::Percent:
        return text::percentOf(I[0], I[1]);
    case C::open:
        openUrl(para, host);
        return {};
    case C::GotoPage:
        gotoPage(para, host);
        return {};
    case C::Div:
        return text::divRounded(I[0], I[1]);
    case C::Mul:
        return QString::number(text::mul32(I[0], I[1]));
    case C::UrlEncode:
    case C::Rev1:
    case C::Rev2:
    case C::call:
        // Names in the table without a function behind them.
        break;
    }
    return {};
}
