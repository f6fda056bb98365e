/*
 * Copies the basic settings field by field between the configuration object and the panel's
 * settings struct, and works out which values take effect after an edit. The custom server address
 * and port are tied to their ticks. While a tick is off, write leaves the stored value alone and
 * applied keeps the earlier value, so the two agree on what stays in force. read copies every
 * field unconditionally, the stored address and port included.
 */
#include "BasicSettingsMapping.h"

#include "runtime/AppConfig.h"

BasicSettings BasicSettingsMapping::read(const AppConfig &config) {
    BasicSettings settings;
    settings.chatUser = config.imUsername();
    settings.chatPassword = config.imPassword();
    settings.chatDeviceID = config.imDeviceID();
    settings.chatServer = config.imServer();
    settings.mode = config.mode();
    settings.networkCode = config.networkCode();
    settings.projectTransfer = config.projectTransfer();
    settings.designerAddress = config.designerAddress();
    settings.showDebugData = config.showDebugData();
    settings.showTcpStatus = config.isShowTcpStatus();
    settings.stretchFullScreen = config.isStretchFullScreen();
    settings.userIP = config.isUserIP();
    settings.userPort = config.isUserPort();
    settings.serverIP = config.userServerIP();
    settings.serverPort = config.userServerPort();
    settings.statusColour = config.statusColor();
    return settings;
}

void BasicSettingsMapping::write(AppConfig &config, const BasicSettings &edited) {
    config.setImUsername(edited.chatUser);
    config.setImPassword(edited.chatPassword);
    config.setImDeviceID(edited.chatDeviceID);
    config.setImServer(edited.chatServer);
    config.setMode(edited.mode);
    config.setNetworkCode(edited.networkCode);
    config.setProjectTransfer(edited.projectTransfer);
    // Blanks around the designer address are dropped before it is stored, so later reads see the
    // trimmed text.
    config.setDesignerAddress(edited.designerAddress.trimmed());
    config.setIsUserIP(edited.userIP);
    config.setIsUserPort(edited.userPort);
    config.setShowDebugData(edited.showDebugData);
    config.setIsShowTcpStatus(edited.showTcpStatus);
    config.setIsStretchFullScreen(edited.stretchFullScreen);
    // With the tick off, whatever edited.serverIP or edited.serverPort holds is ignored and the
    // stored value stays.
    if (edited.userIP)
        config.setUserServerIP(edited.serverIP);
    if (edited.userPort)
        config.setUserServerPort(edited.serverPort);
    config.setStatusColor(edited.statusColour);
}

BasicSettings BasicSettingsMapping::applied(const BasicSettings &before,
                                            const BasicSettings &edited) {
    // Starts from the edited values and reverts only an address or port whose tick is off. For
    // example, userIP false, before.serverIP A and edited.serverIP B gives A.
    BasicSettings inForce = edited;
    if (!edited.userIP)
        inForce.serverIP = before.serverIP;
    if (!edited.userPort)
        inForce.serverPort = before.serverPort;
    return inForce;
}
