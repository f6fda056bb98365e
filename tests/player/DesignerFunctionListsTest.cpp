// The designer's lists of what the player offers, held against the player's
// own tables: the code tips and the effects of the action dialog.
#include "script/LineCommands.h"
#include "script/LuaFunctions.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

QStringList listLines(const char *name) {
    QFile file(QStringLiteral(DESIGNER_DATA_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QStringList lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    return lines;
}

// The names called in a piece of code.
QStringList calledNames(const QString &code) {
    static const QRegularExpression call(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\\s*\\("));
    QStringList names;
    for (const QRegularExpressionMatch &match : call.globalMatch(code))
        names.append(match.captured(1));
    return names;
}

// The line language's names that run, folded: its names ignore letter case.
QSet<QString> lineFunctions() {
    QSet<QString> names;
    for (int i = 0; i < int(lineCommandNames().size()); ++i) {
        if (lineCommandRuns(i))
            names.insert(lineCommandNames()[i].toLower());
    }
    return names;
}

TEST(DesignerFunctionLists, EveryTipNamesAPlayerFunctionAndEveryPlayerFunctionHasATip) {
    const QStringList tips = listLines("UserFunctions.lst");
    ASSERT_FALSE(tips.isEmpty());
    const QSet<QString> line = lineFunctions();
    const QStringList luaNames = luaGlobalNames();
    const QSet<QString> lua(luaNames.begin(), luaNames.end());
    QSet<QString> tipped;
    QSet<QString> tippedFolded;
    for (const QString &tip : tips) {
        const QStringList names = calledNames(tip);
        ASSERT_EQ(names.size(), 1) << tip.toStdString();
        const QString &name = names.constFirst();
        EXPECT_TRUE(tip.startsWith(name + u'(') && tip.endsWith(u')')) << tip.toStdString();
        EXPECT_TRUE(lua.contains(name) || line.contains(name.toLower()))
            << "the player has no function " << name.toStdString();
        tipped.insert(name);
        tippedFolded.insert(name.toLower());
    }
    for (const QString &name : line)
        EXPECT_TRUE(tippedFolded.contains(name)) << "no tip for " << name.toStdString();
    // Lua's spellings of one function differ in letter case only: one tip
    // in one of them serves them all.
    for (const QString &name : lua) {
        const bool spelled = std::any_of(luaNames.begin(), luaNames.end(), [&](const QString &s) {
            return s.compare(name, Qt::CaseInsensitive) == 0 && tipped.contains(s);
        });
        EXPECT_TRUE(spelled) << "no tip for " << name.toStdString();
    }
}

TEST(DesignerFunctionLists, EveryEffectDrawsWithThePlayersOwnFunctions) {
    const QStringList effects = listLines("buttonStyles.lst");
    ASSERT_FALSE(effects.isEmpty());
    const QStringList luaNames = luaGlobalNames();
    for (const QString &effect : effects) {
        const QStringList names = calledNames(effect);
        EXPECT_FALSE(names.isEmpty()) << effect.toStdString();
        for (const QString &name : names)
            EXPECT_TRUE(luaNames.contains(name)) << effect.toStdString();
    }
}

} // namespace
