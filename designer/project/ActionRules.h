#pragma once

#include "page/ObjectActions.h"

#include <QString>

namespace studio {

// How the action dialog shows an object's actions, and how its fields become
// the object's action attributes again.
namespace actions {

// The kinds of action, by their row in the dialog.
enum Kind {
    ControllerTask = 0,
    PageSwitch = 1,
    LocalCode = 2,
    Effect = 3,
    OnPress = 4,
    NoKind = -1
};

// The objects that take actions, and what they offer: others (controls,
// timers, events) take a task only.
enum class Holder { Image, RichRect, RichSwitch, Other };

// What the dialog shows and the user edits.
struct Form {
    Holder holder = Holder::Other;
    bool multiOffered = false;
    bool multi = false;
    // Switch-like objects: rich switches and images of type 2.
    bool switchLike = false;
    Kind kind = ControllerTask;
    // The press-action box, the release-action (switch reset) box, the
    // page chosen, code with its line ends and without its header, the Lua
    // box, the effect parameter and the on-press code.
    QString task;
    QString switchReset;
    QString page;
    QString code;
    bool lua = false;
    QString effect;
    QString onPress;
};

// A page file cannot hold the NUL character: a form with one in any text
// cannot be stored without losing what follows it.
bool holdsNul(const Form &form);

// "&#x0D;&#x0A;" for each line break, and back.
QString encodeLineEnds(const QString &text);
QString decodeLineEnds(const QString &text);
// Stored code as the code editor shows it: without its header line, with
// line breaks, and whether it is Lua.
struct EditedCode {
    QString code;
    bool lua = false;
};
EditedCode editedCode(QString stored);
// Code as stored: the engine's header line first ("_ENG=1;" the line
// language, "_ENG=2;" Lua) unless it has one, line ends encoded.
QString storedCode(const QString &code, bool lua);

// The form for an object's actions and the text of its action box; `type`
// is the element's `type`.
Form open(Holder holder, int type, const page::ObjectActions &stored, const QString &actionBox);

// What OK makes of the form: the action box's text and the actions.
struct Accepted {
    QString actionBox;
    page::ObjectActions actions;
};
Accepted accept(const Form &form, const QString &actionBox, page::ObjectActions actions);

// The task that has the controller send data out of one of its serial
// ports (1 to 15; 0 none), at a rate and parity ("n", "o", "e"), the data
// as hex digits when `hex`.
QString serialTask(int port, const QString &rate, const QString &parity, const QString &data,
                   bool hex);

} // namespace actions

} // namespace studio
