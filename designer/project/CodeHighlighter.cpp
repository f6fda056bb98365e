/*
 * Colours each text block of the editor with one of two lexers, chosen by the language. Each lexer
 * scans a line left to right and hands numbers, words and long brackets to helper methods, which
 * set formats and return where the scan goes on. Only something left open at the line's end
 * survives to the next line, as the block state: LineString for the line language, or for Lua the
 * kind in the low two bits with the long bracket's level above them. Each block starts as Nothing,
 * so once a line closes its string or comment, the lines after it fall back to plain colouring
 * when Qt rehighlights them.
 */
#include "CodeHighlighter.h"

namespace studio {

namespace {

const QSet<QString> LuaKeywords = {
    QStringLiteral("and"),    QStringLiteral("break"),  QStringLiteral("do"),
    QStringLiteral("else"),   QStringLiteral("elseif"), QStringLiteral("end"),
    QStringLiteral("false"),  QStringLiteral("for"),    QStringLiteral("function"),
    QStringLiteral("if"),     QStringLiteral("in"),     QStringLiteral("local"),
    QStringLiteral("nil"),    QStringLiteral("not"),    QStringLiteral("or"),
    QStringLiteral("repeat"), QStringLiteral("return"), QStringLiteral("then"),
    QStringLiteral("true"),   QStringLiteral("until"),  QStringLiteral("while"),
};
// The line language's one word of its own: the touch's parameter.
const QString LineParameter = QStringLiteral("val");

// Block states: nothing open, or what runs on into the next line. Lua's
// long brackets keep their level above the kind.
enum Open { Nothing = 0, LineString = 1, LongString = 2, LongComment = 3 };
// Two bits hold the kinds 0 to 3. A "[==[" long string is stored as 2 | (2 << 2) = 10, which reads
// back as kind 10 & 3 = 2 and level 10 >> 2 = 2.
constexpr int KindBits = 2;

QTextCharFormat coloured(const QColor &colour, bool bold = false, bool italic = false) {
    QTextCharFormat format;
    format.setForeground(colour);
    if (bold)
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(italic);
    return format;
}

// Only ASCII letters and "_" start a word, so any other letter is stepped over one character at a
// time and never coloured.
bool isWordStart(QChar c) {
    return c == u'_' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isWordPart(QChar c) {
    return isWordStart(c) || (c >= u'0' && c <= u'9');
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The level of a long bracket "[==[" at `from`, or -1 when there is none.
int openingLevel(const QString &text, qsizetype from) {
    if (from >= text.size() || text.at(from) != u'[')
        return -1;
    qsizetype i = from + 1;
    while (i < text.size() && text.at(i) == u'=')
        ++i;
    // The count of "=" between the brackets is the level: "[==[" gives 2 and "[[" gives 0, while
    // "[=x" or a lone "[" gives -1.
    return i < text.size() && text.at(i) == u'[' ? int(i - from - 1) : -1;
}

// Past the end of a quoted string that starts at `from`; -1 when the line
// ends first.
qsizetype quoted(const QString &text, qsizetype from) {
    const QChar quote = text.at(from);
    // A backslash skips the character after it, so an escaped quote does not end the string.
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        if (text.at(i) == u'\\')
            ++i;
        else if (text.at(i) == quote)
            return i + 1;
    }
    return -1;
}

} // namespace

QStringList functionNamesOf(const QStringList &tips) {
    QStringList names;
    for (const QString &tip : tips) {
        // A tip without "(" gives indexOf -1, and left(-1) keeps the whole tip. "move(x, y)" gives
        // "move", and a tip that is blank before "(" adds nothing.
        const QString name = tip.left(tip.indexOf(u'(')).trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

CodeHighlighter::CodeHighlighter(QTextDocument *document, const QStringList &functionNames)
    : QSyntaxHighlighter(document), m_keyword(coloured(QColor(0x00, 0x00, 0xC0), true)),
      m_string(coloured(QColor(0xA3, 0x15, 0x15))), m_number(coloured(QColor(0x09, 0x86, 0x58))),
      m_comment(coloured(QColor(0x6A, 0x99, 0x55), false, true)),
      m_function(coloured(QColor(0x79, 0x5E, 0x26), true)) {
    // Lua matches names exactly, while the line language looks them up lowercased, so each name is
    // stored both ways.
    for (const QString &name : functionNames) {
        m_functions.insert(name);
        m_foldedFunctions.insert(name.toLower());
    }
}

void CodeHighlighter::setLanguage(code::Language language) {
    // Rehighlighting redoes every block and its state, so it is skipped when the language stays
    // the same.
    if (language == m_language)
        return;
    m_language = language;
    rehighlight();
}

const QTextCharFormat &CodeHighlighter::format(Kind kind) const {
    switch (kind) {
    case Kind::Keyword:
        return m_keyword;
    case Kind::String:
        return m_string;
    case Kind::Number:
        return m_number;
    case Kind::Comment:
        return m_comment;
    case Kind::Function:
        break;
    }
    // Function, and any value outside the switch, gets the function format.
    return m_function;
}

void CodeHighlighter::highlightBlock(const QString &text) {
    // The state is reset first so that a line closing what the previous line opened ends the
    // run-on; only a state left set here makes the next line continue.
    setCurrentBlockState(Nothing);
    if (m_language == code::Language::Lua)
        highlightLua(text);
    else
        highlightLine(text);
}

void CodeHighlighter::highlightLine(const QString &text) {
    qsizetype i = 0;
    // A string open from the line above ends at this line's first quote. Without one, the whole
    // line is string and the state carries on again.
    if (previousBlockState() == LineString) {
        // The engine's strings run on over line ends.
        const qsizetype end = text.indexOf(u'"');
        i = end < 0 ? text.size() : end + 1;
        setFormat(0, int(i), m_string);
        if (end < 0) {
            setCurrentBlockState(LineString);
            return;
        }
    }
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'"') {
            const qsizetype end = quoted(text, i);
            setFormat(int(i), int((end < 0 ? text.size() : end) - i), m_string);
            // An unclosed string is coloured to the line's end and left open, and the scan stops
            // there.
            if (end < 0) {
                setCurrentBlockState(LineString);
                return;
            }
            i = end;
        } else if (isDigit(c)) {
            i = number(text, i);
        } else if (isWordStart(c)) {
            i = word(text, i, false);
        } else {
            ++i;
        }
    }
}

void CodeHighlighter::highlightLua(const QString &text) {
    qsizetype i = 0;
    const int previous = previousBlockState();
    // Lua never stores LineString (1), so only a long string or comment, kinds 2 and 3, continues
    // here. Its closing bracket is searched from column 0, with no opening to skip.
    if (previous > 0 && (previous & ((1 << KindBits) - 1)) >= LongString) {
        const int kind = previous & ((1 << KindBits) - 1);
        i = longBracket(text, 0, 0, previous >> KindBits, kind,
                        kind == LongComment ? m_comment : m_string);
    }
    while (i < text.size()) {
        const QChar c = text.at(i);
        // A comment is long only when "[", its "=" and "[" follow the dashes at once: "--[[" opens
        // one, while "--[" or "-- [[" is a line comment to the end.
        if (c == u'-' && text.mid(i, 2) == QLatin1String("--")) {
            const int level = openingLevel(text, i + 2);
            if (level < 0) {
                setFormat(int(i), int(text.size() - i), m_comment);
                return;
            }
            // The opening to skip is two dashes, two brackets and the level's "=": "--[==[" is 2 +
            // 4 = 6 characters.
            i = longBracket(text, i, level + 4, level, LongComment, m_comment);
        } else if (c == u'[' && openingLevel(text, i) >= 0) {
            const int level = openingLevel(text, i);
            // The opening is two brackets plus the level's "=", so "[=[" skips 3 characters before
            // "]=]" is searched.
            i = longBracket(text, i, level + 2, level, LongString, m_string);
        } else if (c == u'"' || c == u'\'') {
            // Unlike the line language, a Lua quoted string never runs on: an unclosed one is
            // coloured to the end, and the next line starts plain.
            const qsizetype end = quoted(text, i);
            const qsizetype stop = end < 0 ? text.size() : end;
            setFormat(int(i), int(stop - i), m_string);
            i = stop;
        } else if (isDigit(c) || (c == u'.' && i + 1 < text.size() && isDigit(text.at(i + 1)))) {
            i = number(text, i);
        } else if (isWordStart(c)) {
            i = word(text, i, true);
        } else {
            ++i;
        }
    }
}

qsizetype CodeHighlighter::longBracket(const QString &text, qsizetype from, qsizetype opening,
                                       int level, int kind, const QTextCharFormat &format) {
    // Only a closing with the same count of "=" ends the bracket, so "]]" does not close "[=[".
    const QString closing = u']' + QString(level, u'=') + u']';
    // The search starts after the opening, so for "[[]]" the closing is found right at 2, an empty
    // long string.
    const qsizetype end = text.indexOf(closing, from + opening);
    const qsizetype stop = end < 0 ? text.size() : end + closing.size();
    setFormat(int(from), int(stop - from), format);
    // Only an unclosed bracket stores its kind and level for the next line.
    if (end < 0)
        setCurrentBlockState(kind | (level << KindBits));
    return stop;
}

qsizetype CodeHighlighter::number(const QString &text, qsizetype from) {
    qsizetype i = from;
    // Letters, digits and dots all extend the run, so "0x1F", "1e10" and "3.14" each colour as one
    // number.
    while (i < text.size() && (isWordPart(text.at(i)) || text.at(i) == u'.'))
        ++i;
    setFormat(int(from), int(i - from), m_number);
    return i;
}

qsizetype CodeHighlighter::word(const QString &text, qsizetype from, bool lua) {
    qsizetype i = from;
    while (i < text.size() && isWordPart(text.at(i)))
        ++i;
    const QString found = text.mid(from, i - from);
    // Keywords are tested first and match case exactly, so in Lua a function named like a keyword
    // shows as a keyword. In the line language, function names and "val" match in any case, as
    // "VAL" or "Val".
    if (lua && LuaKeywords.contains(found))
        setFormat(int(from), int(i - from), m_keyword);
    else if (lua ? m_functions.contains(found) : m_foldedFunctions.contains(found.toLower()))
        setFormat(int(from), int(i - from), m_function);
    else if (!lua && found.compare(LineParameter, Qt::CaseInsensitive) == 0)
        setFormat(int(from), int(i - from), m_keyword);
    return i;
}

} // namespace studio
