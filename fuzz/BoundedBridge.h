#pragma once

#include "RecordingBridge.h"

#include <QDeadlineTimer>

// The tests' recording bridge with a time budget per run: once it is spent
// the bridge is stopping, which a Lua run checks every thousand
// instructions and every wait, so no script can hold the fuzzer up.
class BoundedBridge : public RecordingBridge {
public:
    explicit BoundedBridge(int budgetMs) : m_deadline(budgetMs) { lineHost.sleepResult = false; }

    bool stopping() const override {
        return m_deadline.hasExpired() || RecordingBridge::stopping();
    }
    // No wait is real here: a script that sleeps ends as at the program's end.
    bool Sleep(int ms) override { return RecordingBridge::Sleep(ms) && !stopping(); }

private:
    QDeadlineTimer m_deadline;
};
