#pragma once

#include <QString>

// What a typed attribute value may be, so that the page file never gets a
// value the player cannot read: numbers where numbers belong, within what a
// panel can show, colours in their signed form.
namespace studio::attributes {

struct Checked {
    // The value to write; empty `hint` when it was taken as typed.
    QString value;
    // Why the value was changed or refused, for the user.
    QString hint;
    bool refused = false;
};

Checked check(const QString &name, const QString &typed);

// Shown but not edited here: pictures and actions have their own commands.
bool isReadOnly(const QString &name);
// Settings the page-settings list leaves to other boxes.
bool isHiddenSetting(const QString &name);
bool isReadOnlySetting(const QString &name);

} // namespace studio::attributes
