// Line-oriented scripts: the input up to the first NUL character is the
// script, the rest its parameter string (the variable Val). The script runs
// on a host that records what it asks for instead of touching a page or
// the network, within a small time budget.
#include "BoundedScriptHost.h"
#include "FuzzInput.h"

#include "script/LineEngine.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr int RunBudgetMs = 200;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString input = inputText(data, size);
    const qsizetype end = input.indexOf(QChar(0));
    BoundedScriptHost host(RunBudgetMs);
    // left() of a negative count is the whole text.
    Run_Script(input.left(end), end < 0 ? QString() : input.mid(end + 1), host);
    return 0;
}
