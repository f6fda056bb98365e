#pragma once

#include "ParaDb.h"
#include "script/LineCommands.h"

#include <QHash>
#include <QString>
#include <QStringList>

class ScriptHost;

// The variables of one script run, names compared without regard to case.
class LineVariables {
public:
    // The index of the name, or -1.
    int indexOf(QStringView name) const;
    // The index of the name, added with an empty value when missing.
    int add(QStringView name);
    const QString &value(int index) const { return UserFuntionData.at(index); }
    void setValue(int index, const QString &value) { UserFuntionData[index] = value; }

private:
    // Leaves the folded name in m_key, whose buffer is reused from call to call.
    const QString &folded(QStringView name) const;

    // Folded name -> index: a script with many variables stays linear.
    QHash<QString, int> UserFuntionIdx;
    QStringList UserFuntionData;
    mutable QString m_key;
};

// Runs a line-oriented script from start to end, each call as soon as it is
// complete. `UsrPara`, when not empty, is the variable Val. Ends early when
// the host is stopping or a function ends the run; always true.
bool Run_Script(const QString &SourceCode, const QString &UsrPara, ScriptHost &host);

// Fills `mypara` from the argument text of one call.
void AL_GetPara(QStringView CodeString, const LineVariables &variables, ParaDb &mypara);

// The result of the named function; empty for an unknown name.
QString RunFunction(QStringView CommandName, const ParaDb &CommandPara, ScriptHost &host);
