#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>

// Reads what the controller sends: state reports line by line, code to run,
// keep-alive answers and task echoes, and says what each asks of the page;
// keeps the last report so that every page loaded later shows the
// controller's state too. Whoever owns the page applies the signals at once
// (direct connections), while the batch is marked as being applied.
class StateReports : public QObject {
    Q_OBJECT
public:
    explicit StateReports(int replayDelayMs = 50, QObject *parent = nullptr);

    void UpdateUIFromSrv(const QString &text);
    // Applies the cached report to the page just loaded, a moment later.
    void UpdateUIFromLastControlCenter();
    // Applies the body of a report that came through the chat relay, a
    // moment later.
    void IM_UpdateUI(const QString &body);
    void setShowDebugData(bool on) { m_showDebugData = on; }

    QString LastUpdateUIData() const { return m_lastReport; }
    QTimer &TimerUpdateUI() { return m_timerUpdateUI; }
    // True while a batch is being applied; the link holds batches back meanwhile.
    const std::atomic<bool> &updatingUIFromNet() const { return m_applying; }

signals:
    // A report line for a named object: its text, and its opacity or state
    // (alpha 0..100, or -1 to leave them).
    void objectReport(const QString &name, const QString &text, int alpha);
    // A batch of code to run as the page's own actions do.
    void codeReceived(const QString &code);
    // The controller answered a keep-alive.
    void keepAliveAnswered();
    void RunScriptbyNewThread(const QString &code, const QString &para);
    void debugLog(const QString &note, int delays);
    // The controller forbids the panel.
    void LoadNotAllowUI();

private:
    enum Source { Nothing = 0, ChatReport = 2, LastReport = 3 };

    void applyReport(const QString &text);
    void TimerUpdateUITimer();

    QTimer m_timerUpdateUI;
    Source m_tag = Nothing;
    QString m_lastReport;
    QString IMTCPRcvData;
    std::atomic<bool> m_applying{false};
    bool m_showDebugData = false;
};
