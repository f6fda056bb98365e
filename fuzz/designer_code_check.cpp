// Code from other people's page files, checked as the action dialog's
// "检查代码" and --check do: Lua is compiled, never run, and line-language
// code is read as the player reads it. Any code gives an answer, and a
// problem names a line the code has.
#include "FuzzInput.h"

#include "project/CodeCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString code = QString::fromUtf8(inputBytes(data, size));
    // A CR alone ends a line too, as the player's engine reads it.
    const QString breaks = QString(code).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const qsizetype lines = breaks.count(u'\n') + breaks.count(u'\r') + 1;
    for (const auto language : {studio::code::Language::Line, studio::code::Language::Lua}) {
        const std::optional<studio::code::CodeProblem> problem =
            studio::code::checkCode(code, language);
        if (problem && (problem->line < 1 || problem->line > lines || problem->text.isEmpty()))
            std::abort();
    }
    return 0;
}
