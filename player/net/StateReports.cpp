#include "StateReports.h"

#include "protocol/StateReport.h"
#include "protocol/WireTexts.h"

namespace {
constexpr int DebugNoteTicks = 2;
} // namespace

StateReports::StateReports(int replayDelayMs, QObject *parent) : QObject(parent) {
    m_timerUpdateUI.setSingleShot(true);
    m_timerUpdateUI.setInterval(replayDelayMs);
    connect(&m_timerUpdateUI, &QTimer::timeout, this, &StateReports::TimerUpdateUITimer);
}

void StateReports::UpdateUIFromSrv(const QString &text) {
    m_applying = true;
    if (protocol::isReport(text)) {
        applyReport(text);
    } else if (text.contains(QLatin1String(protocol::CodeMark))) {
        emit codeReceived(text);
    } else if (text.contains(QLatin1String(protocol::KeepAliveAnswer))) {
        emit keepAliveAnswered();
    } else if (text.contains(QLatin1String(".tsk")) && m_showDebugData) {
        emit debugLog(text, DebugNoteTicks);
    }
    m_applying = false;
}

void StateReports::applyReport(const QString &text) {
    QString lastScriptLine;
    for (const protocol::ReportLine &line : protocol::parseReport(text)) {
        if (line.isScript) {
            emit RunScriptbyNewThread(QStringLiteral("_ENG=2;  ") + line.text, QString());
            lastScriptLine = line.raw;
        } else {
            emit objectReport(line.name, line.text, line.alpha);
        }
    }
    m_applying = false;
    // Scripts are not run again with the cached report, save earlier ones of other text.
    m_lastReport = text;
    if (!lastScriptLine.isEmpty())
        m_lastReport.remove(lastScriptLine);
    if (protocol::forbidsPanel(text))
        emit LoadNotAllowUI();
}

void StateReports::UpdateUIFromLastControlCenter() {
    m_applying = true;
    m_tag = LastReport;
    m_timerUpdateUI.start();
}

void StateReports::IM_UpdateUI(const QString &body) {
    IMTCPRcvData = QLatin1String(protocol::ReportMarker) + u'\r' + body;
    m_applying = true;
    m_tag = ChatReport;
    m_timerUpdateUI.start();
}

void StateReports::TimerUpdateUITimer() {
    m_timerUpdateUI.stop();
    const Source source = m_tag;
    m_tag = Nothing;
    if (source == LastReport)
        UpdateUIFromSrv(m_lastReport);
    else if (source == ChatReport)
        UpdateUIFromSrv(IMTCPRcvData);
    else
        m_applying = false;
}
