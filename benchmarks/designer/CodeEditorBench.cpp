// The code editor's work per keystroke and per script: narrowing the tips
// to the caret's line, and colouring a long script.
#include "project/CodeHighlighter.h"
#include "project/CodeTips.h"

#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// Every tip differs only in the number after SetPos, so a count of 3 gives SetPos0(...),
// SetPos1(...) and SetPos2(...), and the typed prefix narrows them by that number.
QStringList someTips(int count) {
    QStringList tips;
    for (int i = 0; i < count; ++i)
        tips.append(QStringLiteral("SetPos%1(\"object\", x, y, width, height, what)").arg(i));
    return tips;
}

// One keystroke: the caret's line grows by a letter, the tips follow it.
void TipFilterPerKeystrokeOver2000Tips(benchmark::State &state) {
    studio::CodeTips tips(someTips(2000));
    const QString typed = QStringLiteral("setpos17(\"obj");
    qsizetype length = 0;
    for (auto _ : state) {
        // The 13-letter typed text is replayed one letter at a time: length goes 1, 2, ... 13 and
        // then back to 1, so each iteration passes the line one keystroke longer than the last.
        length = length % typed.size() + 1;
        // The typed line is in lower case while every tip starts with SetPos.
        benchmark::DoNotOptimize(tips.caretOn(2, typed.left(length)));
    }
    state.counters["target_ms"] = 5;
}
BENCHMARK(TipFilterPerKeystrokeOver2000Tips)->Unit(benchmark::kMillisecond);

// One fixed line is repeated and joined with newlines: Lua gets the if/then line with a trailing
// comment, any other language the Format/UpdateUI line.
QString script(studio::code::Language language, int lines) {
    const QString line =
        language == studio::code::Language::Lua
            ? QStringLiteral("if a > 10 then SetPos(\"lamp\", 1.5, 20) end -- move")
            : QStringLiteral("t = Format(\"%d items\", 42) UpdateUI(\"o\", t, 100)");
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text.append(line);
    return text.join(u'\n');
}

void HighlightA5000LineScript(benchmark::State &state) {
    // The argument registered below is the Language cast to int, turned back into a Language here.
    const auto language = studio::code::Language(state.range(0));
    QTextDocument document;
    document.setPlainText(script(language, 5000));
    studio::CodeHighlighter highlighter(
        &document,
        {QStringLiteral("SetPos"), QStringLiteral("Format"), QStringLiteral("UpdateUI")});
    highlighter.setLanguage(language);
    // Each iteration recolours all 5,000 lines; the document and its text are built once, outside
    // the timing.
    for (auto _ : state)
        highlighter.rehighlight();
    state.counters["target_ms"] = 50;
}
BENCHMARK(HighlightA5000LineScript)
    ->Arg(int(studio::code::Language::Line))
    ->Arg(int(studio::code::Language::Lua))
    ->Unit(benchmark::kMillisecond);

} // namespace
