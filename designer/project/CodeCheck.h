#pragma once

#include <QString>

#include <optional>

// What a panel would stumble over in an object's code, found before the
// code goes to the panels. Lua code is compiled, never run; line-language
// code is read as the player's engine reads it.
namespace studio::code {

struct CodeProblem {
    // Counted from 1, as the code editor shows the code (without its header).
    int line = 0;
    QString text;
};

enum class Language { Line, Lua };

// The first problem of the code, or none. Line ends may be "\n" or "\r\n".
std::optional<CodeProblem> checkCode(const QString &code, Language language);

} // namespace studio::code
