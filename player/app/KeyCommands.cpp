/*
 * Maps released Qt keys to player commands and decides whether Back has a page to go to.
 */
#include "KeyCommands.h"

KeyCommand keyCommandFor(int qtKey, Qt::KeyboardModifiers modifiers) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter opens the settings only with Control held, while F1 does so whatever modifiers are
        // held.
        return modifiers.testFlag(Qt::ControlModifier) ? KeyCommand::DimAndShowSettings
                                                       : KeyCommand::None;
    case Qt::Key_F1:
        return KeyCommand::DimAndShowSettings;
    case Qt::Key_Alt:
        return KeyCommand::ToggleSettings;
    case Qt::Key_Escape:
        return KeyCommand::Close;
    case Qt::Key_E:
    case Qt::Key_F2:
        return KeyCommand::ShowConnectSettings;
    case Qt::Key_F11:
        return KeyCommand::ToggleFixedScreen;
    case Qt::Key_Back:
        return KeyCommand::GoBack;
    default:
        return KeyCommand::None;
    }
}

bool shouldGoBack(const QString &lastUIPage) {
    // Any path longer than three characters counts as real; for example, an empty string or "ui"
    // gives false.
    return lastUIPage.length() > 3;
}
