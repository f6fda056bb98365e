/*
 * Checks a typed attribute value against the attribute's form and gives back one of three results:
 * the text to write, a corrected text with a hint, or a refusal. check tries its groups in a fixed
 * order: integer ranges first, then the shared name type, then the colour lists. A name in none of
 * them is passed on as typed. The other functions answer from fixed comma-wrapped name lists.
 */
#include "AttributeRules.h"

#include "page/ValueForms.h"

#include <QStringList>

namespace studio::attributes {

namespace {

// One row of the range table: every attribute named in the comma-wrapped names holds an integer
// from low to high inclusive.
struct Range {
    const char *names;
    int low;
    int high;
};

// Integers, by the attributes that hold them, and the range a panel can use.
constexpr Range IntegerRanges[] = {
    {",X,Y,", -100000, 100000},
    {",Width,Height,", 0, 8192},
    {",Size,", 1, 2000},
    {",Alpha,Alpha2,BG.Alpha,", 0, 120},
    {",iAngle,Angle,", -360, 360},
    {",Pos,", 0, 4},
    {",Round,bdSize,Soft,", 0, 256},
    {",Sides,", 0, 6},
    {",MaxAngel,", 1, 360},
    {",value,", 0, 100},
    {",Interval,", 0, 86400000},
    {",count,tag,", 0, 1000000},
};

// Colours; the second list may be empty (no gradient, no second colour).
const QString Colours = QStringLiteral(",Color,Color3,Color4,txtColor,");
const QString OptionalColours = QStringLiteral(",Color1,Color2,");

// The commas around the name make the match whole: Y is found in ",X,Y,", but Alpha is not found
// in ",Alpha2,".
bool listed(const char *names, const QString &name) {
    return QString::fromLatin1(names).contains(u',' + name + u',');
}

bool listed(const QString &names, const QString &name) {
    return names.contains(u',' + name + u',');
}

} // namespace

Checked check(const QString &name, const QString &typed) {
    const QString text = typed.trimmed();
    for (const Range &range : IntegerRanges) {
        if (!listed(range.names, name))
            continue;
        const std::optional<int32_t> number = page::parseInteger(text);
        // A refusal returns the untrimmed text as typed, with refused set.
        if (!number)
            return {typed, QStringLiteral("%1 must be a whole number").arg(name), true};
        // A number out of range is clamped, not refused: Size typed as 5000 is written as 2000
        // with the hint "Size is kept between 1 and 2000".
        const int clamped = qBound(range.low, int(*number), range.high);
        if (clamped != *number)
            return {QString::number(clamped), QStringLiteral("%1 is kept between %2 and %3")
                                                  .arg(name)
                                                  .arg(range.low)
                                                  .arg(range.high)};
        return {QString::number(clamped), QString()};
    }
    // The track bar's "V" and the buttons' kinds share the name `type`.
    if (name == QLatin1String("type")) {
        // type takes V, H or any whole number, and the trimmed text is what gets written.
        if (text == QLatin1String("V") || text == QLatin1String("H") || page::parseInteger(text))
            return {text, QString()};
        return {typed, QStringLiteral("type must be a whole number (or V for a vertical bar)"),
                true};
    }
    const bool optional = listed(OptionalColours, name);
    if (listed(Colours, name) || optional) {
        // Only an optional colour may be cleared to empty; an empty value for a colour in the
        // first list goes on to the number check.
        if (text.isEmpty() && optional)
            return {QString(), QString()};
        if (!page::parseInteger(text))
            return {
                typed,
                QStringLiteral("%1 must be a colour number such as -1 (white) or -16777216 (black)")
                    .arg(name),
                true};
        return {text, QString()};
    }
    return {typed, QString()};
}

bool isReadOnly(const QString &name) {
    // Splitting this text yields an empty first entry, so an empty name also counts as read-only;
    // onDown is the last entry and has no closing comma.
    return QStringLiteral(",src,Task,LocTask,onDown").split(u',').contains(name);
}

bool isHiddenSetting(const QString &name) {
    return listed(QStringLiteral(",ini_alpha,count,Width,Height,Host,src,date,tag,"), name);
}

bool isReadOnlySetting(const QString &name) {
    return listed(QStringLiteral(",BuildSDK,src,"), name);
}

} // namespace studio::attributes
