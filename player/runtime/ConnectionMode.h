#pragma once

// How tasks reach the controller: the `control`/`mode` of the configuration
// and the index of the settings panel's mode list.
enum class ConnectionMode { Automatic = 0, DirectLink = 1, ChatRelay = 2, Both = 3 };

// Values without a mode are the default, the direct link.
inline ConnectionMode connectionModeOf(int value) {
    return value >= 0 && value <= 3 ? ConnectionMode(value) : ConnectionMode::DirectLink;
}

// Every mode but the direct link alone uses the chat relay.
inline bool usesChatRelay(ConnectionMode mode) {
    return mode != ConnectionMode::DirectLink;
}

// Every mode but the chat relay alone keeps the controller link.
inline bool usesControllerLink(ConnectionMode mode) {
    return mode != ConnectionMode::ChatRelay;
}
