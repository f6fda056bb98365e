#pragma once

#include "CodeCheck.h"

#include <QSet>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace studio {

// Colours code of either engine: keywords, strings, numbers, comments and
// the player's function names. Lua's long strings and comments, and the
// line language's strings, run on over lines.
class CodeHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // `functionNames`: the player's functions, whatever the engine.
    CodeHighlighter(QTextDocument *document, const QStringList &functionNames);

    void setLanguage(code::Language language);
    code::Language language() const { return m_language; }

    enum class Kind { Keyword, String, Number, Comment, Function };
    const QTextCharFormat &format(Kind kind) const;

protected:
    void highlightBlock(const QString &text) override;

private:
    void highlightLine(const QString &text);
    void highlightLua(const QString &text);
    // From `from`, past an opening of `opening` characters, to the end of a
    // Lua long bracket of `level`; the block's state says so when it does
    // not end on this line.
    qsizetype longBracket(const QString &text, qsizetype from, qsizetype opening, int level,
                          int kind, const QTextCharFormat &format);
    qsizetype number(const QString &text, qsizetype from);
    qsizetype word(const QString &text, qsizetype from, bool lua);

    code::Language m_language = code::Language::Line;
    QSet<QString> m_functions;
    QSet<QString> m_foldedFunctions;
    QTextCharFormat m_keyword;
    QTextCharFormat m_string;
    QTextCharFormat m_number;
    QTextCharFormat m_comment;
    QTextCharFormat m_function;
};

// The function names of tips: each tip's text up to its "(".
QStringList functionNamesOf(const QStringList &tips);

} // namespace studio
