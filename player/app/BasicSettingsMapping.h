#pragma once

#include "SettingsPanel.h"

class AppConfig;

// Between the configuration file and the basic settings the panel shows and
// edits.
class BasicSettingsMapping {
public:
    static BasicSettings read(const AppConfig &config);
    // Writes what the panel edited (without saving the file). The custom
    // address and port are written only while their ticks are on.
    static void write(AppConfig &config, const BasicSettings &edited);
    // The settings in force after an edit: a custom address or port whose
    // tick is off keeps the value in force before.
    static BasicSettings applied(const BasicSettings &before, const BasicSettings &edited);
};
