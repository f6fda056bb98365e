/*
 * Tests checkCode, which returns the first problem in a piece of code with its 1-based line and a
 * text, or nothing when the code is sound, for both the line language and Lua.
 */
#include "project/CodeCheck.h"

#include <gtest/gtest.h>

using namespace studio::code;

namespace {

struct CheckCase {
    const char *what;
    QString code;
    Language language;
    // 0 when the code is sound.
    int line;
    // A part of the problem's text.
    QString says;
};

// Lets gtest print a case by its description instead of raw bytes.
void PrintTo(const CheckCase &c, std::ostream *out) {
    *out << c.what;
}

class CodeChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(CodeChecks, NameTheFirstProblemWithItsLine) {
    const CheckCase &c = GetParam();
    const std::optional<CodeProblem> problem = checkCode(c.code, c.language);
    // The message after << is evaluated only when the expectation fails, that is when a problem
    // exists, so the dereference is reached only then.
    if (c.line == 0) {
        EXPECT_FALSE(problem) << problem->text.toStdString();
        return;
    }
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->line, c.line);
    EXPECT_TRUE(problem->text.contains(c.says)) << problem->text.toStdString();
}

const Language Line = Language::Line;
const Language Lua = Language::Lua;

INSTANTIATE_TEST_SUITE_P(
    CodeCheck, CodeChecks,
    testing::Values(
        CheckCase{"sound line code",
                  QStringLiteral("t = Trim(\" 42 \")\nUpdateUI(\"o\", t, 100, -1)\nClose"),
                  Line,
                  0,
                  {}},
        CheckCase{"sound line code with stored line ends",
                  QStringLiteral("Sleep(5)\r\nShowMessage(\"a, (b)\")"),
                  Line,
                  0,
                  {}},
        CheckCase{
            "a header left on the first line", QStringLiteral("_ENG=1;Sleep(5)"), Line, 0, {}},
        CheckCase{"an unknown function", QStringLiteral("Sleep(5)\n\nx = Blink(\"a\")"), Line, 3,
                  QStringLiteral("Blink")},
        CheckCase{"a name without a function behind it", QStringLiteral("UrlEncode(\"a b\")"), Line,
                  1, QStringLiteral("UrlEncode")},
        CheckCase{"a plain variable is a call the engine skips", QStringLiteral("a = b"), Line, 1,
                  QStringLiteral("b")},
        CheckCase{"a string open at the end",
                  QStringLiteral("Sleep(5)\nShowMessage(\"hello)\nClose"), Line, 2,
                  QStringLiteral("\"")},
        CheckCase{"an argument list the line end closes", QStringLiteral("Sleep(5\nClose"), Line, 1,
                  QStringLiteral(")")},
        CheckCase{"NUL bytes in line code are only characters",
                  QStringLiteral("Sleep(5)") + QChar(0) + QStringLiteral("\nClose"),
                  Line,
                  0,
                  {}},
        CheckCase{
            "sound Lua", QStringLiteral("local a = 1\nif a then\n  Sleep(1)\nend"), Lua, 0, {}},
        CheckCase{"a Lua syntax error", QStringLiteral("a = 1\nb = = 2\nc = 3"), Lua, 2,
                  QStringLiteral("unexpected symbol")},
        CheckCase{"a Lua block never closed", QStringLiteral("if a then\n  b = 1\n"), Lua, 3,
                  QStringLiteral("'end' expected")},
        CheckCase{"a NUL in Lua ends the code the panel runs",
                  QStringLiteral("a = 1\nb = 2") + QChar(0) + QStringLiteral("c"), Lua, 2,
                  QStringLiteral("NUL")}));

TEST(CodeCheck, AMebibyteOfCodeIsCheckedInOnePiece) {
    QString line;
    QString lua;
    const QString lineStatement = QStringLiteral("a = Inc(1, 2)\n");
    const QString luaStatement = QStringLiteral("a = a + 1\n");
    while (line.size() < (1 << 20))
        line += lineStatement;
    while (lua.size() < (1 << 20))
        lua += luaStatement;
    EXPECT_FALSE(checkCode(line, Language::Line));
    EXPECT_FALSE(checkCode(lua, Language::Lua));
    const std::optional<CodeProblem> last =
        checkCode(line + QStringLiteral("Nope"), Language::Line);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->line, int(line.count(u'\n')) + 1);
}

} // namespace
