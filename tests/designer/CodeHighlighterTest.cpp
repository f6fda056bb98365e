/*
 * Checks CodeHighlighter's colours one character at a time. Each ColourCase names a language, a
 * code sample, a line and column, and the Kind expected there, or none. The test loads the sample
 * into a QTextDocument, highlights it with SetPos and Sleep as function names, and reads the
 * foreground of the format range that covers the column. Expected colours come from
 * highlighter.format(kind), so the checks hold whatever colour each kind maps to.
 */
#include "project/CodeHighlighter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <optional>

using studio::CodeHighlighter;
using studio::code::Language;
using Kind = CodeHighlighter::Kind;

namespace {

struct ColourCase {
    const char *what;
    Language language;
    QString code;
    // Where the character is: line (from 0) and column.
    int line;
    int column;
    // None: left in the editor's own colour.
    std::optional<Kind> kind;
};

// Lets gtest name each case by its description when it prints parameters.
void PrintTo(const ColourCase &c, std::ostream *out) {
    *out << c.what;
}

class Colours : public testing::TestWithParam<ColourCase> {};

TEST_P(Colours, FollowTheEnginesWords) {
    const ColourCase &c = GetParam();
    QTextDocument document;
    document.setPlainText(c.code);
    CodeHighlighter highlighter(&document,
                                studio::functionNamesOf({QStringLiteral("SetPos(\"o\", x, y)"),
                                                         QStringLiteral("Sleep(ms)")}));
    highlighter.setLanguage(c.language);
    // Highlights the whole document again with the chosen language before the formats are read.
    highlighter.rehighlight();
    const QTextBlock block = document.findBlockByNumber(c.line);
    std::optional<QBrush> colour;
    // Columns count from 0. If several ranges cover the column, the last one wins.
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (c.column >= range.start && c.column < range.start + range.length)
            colour = range.format.foreground();
    }
    // No covering range means the character keeps the editor's own colour.
    if (!c.kind) {
        EXPECT_FALSE(colour);
        return;
    }
    ASSERT_TRUE(colour);
    EXPECT_EQ(*colour, highlighter.format(*c.kind).foreground());
}

const QString LuaCode = QStringLiteral("local a = 12 -- twelve\n"
                                       "SetPos(\"lamp\", a, 0.5)\n"
                                       "--[[ a comment\n"
                                       "still ]] x = [==[ long\n"
                                       "string ]==] y = 'q'\n"
                                       "setpos(1)");
const QString LineCode = QStringLiteral("t = sleep(50)\n"
                                        "ShowMessage(\"two\n"
                                        "lines\", Val) -- no comment");

// For example, "a fraction" points at column 19 of "SetPos(\"lamp\", a, 0.5)", which is the point
// in 0.5, so the number is coloured across its point.
INSTANTIATE_TEST_SUITE_P(
    CodeHighlighter, Colours,
    testing::Values(
        ColourCase{"a Lua keyword", Language::Lua, LuaCode, 0, 1, Kind::Keyword},
        ColourCase{"a Lua name", Language::Lua, LuaCode, 0, 6, std::nullopt},
        ColourCase{"a Lua number", Language::Lua, LuaCode, 0, 11, Kind::Number},
        ColourCase{"a Lua comment", Language::Lua, LuaCode, 0, 20, Kind::Comment},
        ColourCase{"a player function in Lua", Language::Lua, LuaCode, 1, 2, Kind::Function},
        ColourCase{"a Lua string", Language::Lua, LuaCode, 1, 9, Kind::String},
        ColourCase{"a fraction", Language::Lua, LuaCode, 1, 19, Kind::Number},
        ColourCase{"a long comment runs on", Language::Lua, LuaCode, 3, 2, Kind::Comment},
        ColourCase{"code after it is code", Language::Lua, LuaCode, 3, 9, std::nullopt},
        ColourCase{"a long string of level 2 runs on", Language::Lua, LuaCode, 4, 3, Kind::String},
        ColourCase{"a single-quoted string", Language::Lua, LuaCode, 4, 17, Kind::String},
        ColourCase{"Lua names keep their case", Language::Lua, LuaCode, 5, 1, std::nullopt},
        ColourCase{"line-language names ignore case", Language::Line, LineCode, 0, 5,
                   Kind::Function},
        ColourCase{"a line-language number", Language::Line, LineCode, 0, 11, Kind::Number},
        ColourCase{"a line-language string runs on", Language::Line, LineCode, 2, 2, Kind::String},
        ColourCase{"the parameter", Language::Line, LineCode, 2, 9, Kind::Keyword},
        ColourCase{"no comments in the line language", Language::Line, LineCode, 2, 17,
                   std::nullopt},
        ColourCase{"no Lua keywords in the line language", Language::Line,
                   QStringLiteral("local x"), 0, 1, std::nullopt}));

} // namespace
