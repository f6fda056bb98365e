#pragma once

// Who may make the player run code by sending it over the network: the
// `control`/`networkCode` of the configuration and the index of the
// settings panel's list.
enum class NetworkCodeSource { AnyDevice = 0, ControllerOnly = 1, Nobody = 2 };

// Values without a source are the default: any device, as panels always did.
inline NetworkCodeSource networkCodeSourceOf(int value) {
    return value >= 0 && value <= 2 ? NetworkCodeSource(value) : NetworkCodeSource::AnyDevice;
}

// Which designers may send the panel a project: `control`/`projectTransfer`
// and the index of the settings panel's list. Only the designer address of
// the settings, when it is not any.
enum class ProjectTransferSource { AnyDesigner = 0, DesignerAddressOnly = 1, Nobody = 2 };

inline ProjectTransferSource projectTransferSourceOf(int value) {
    return value >= 0 && value <= 2 ? ProjectTransferSource(value)
                                    : ProjectTransferSource::AnyDesigner;
}
