#include "StateReports.h"

#include "protocol/StateReport.h"
#include "protocol/WireTexts.h"
#include "runtime/PageRuntime.h"

namespace {
constexpr int DebugNoteTicks = 2;
} // namespace

StateReports::StateReports(PageRuntime &runtime, int replayDelayMs, QObject *parent)
    : QObject(parent), m_runtime(runtime) {
    m_timerUpdateUI.setSingleShot(true);
    m_timerUpdateUI.setInterval(replayDelayMs);
    connect(&m_timerUpdateUI, &QTimer::timeout, this, &StateReports::TimerUpdateUITimer);
}

void StateReports::UpdateUIFromSrv(const QString &text) {
    m_applying = true;
    if (protocol::isReport(text)) {
        applyReport(text);
    } else if (text.contains(QLatin1String(protocol::CodeMark))) {
        m_runtime.dispatcher().DoButtonAction(text, QString());
    } else if (text.contains(QLatin1String(protocol::KeepAliveAnswer))) {
        m_runtime.operations().UpdateUI(QStringLiteral("isControlSystemPingPong"), QString(), 100,
                                        -1);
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
            m_runtime.operations().UpdateUI(line.name, line.text, line.alpha, -1);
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

void StateReports::TimerUpdateUITimer() {
    m_timerUpdateUI.stop();
    const Source source = m_tag;
    m_tag = Nothing;
    if (source == LastReport)
        UpdateUIFromSrv(m_lastReport);
    else
        m_applying = false;
}
