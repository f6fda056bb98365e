#pragma once

#include "LineEngineRecordingHost.h"

#include <QDeadlineTimer>

// The tests' recording host with a time budget per run: once it is spent
// the host is stopping, which the engine asks before every call, so no
// script can hold the fuzzer up. Sleep never waits in this host.
class BoundedScriptHost : public LineEngineRecordingHost {
public:
    explicit BoundedScriptHost(int budgetMs) : m_deadline(budgetMs) {}

    bool stopping() const override {
        return m_deadline.hasExpired() || LineEngineRecordingHost::stopping();
    }

private:
    QDeadlineTimer m_deadline;
};
