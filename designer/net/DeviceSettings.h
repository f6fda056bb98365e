#pragma once

#include <QString>

namespace studio {

// Four numbers from 0 to 255 separated by dots; an empty part fails.
bool IsValidIPv4(const QString &text);
// The n-th number (from 1) when the parts up to it are numbers from 0 to
// 255, else -1.
int IPv4Octet(const QString &text, int n);

// DNS text of fewer characters is no server address.
constexpr int MinimumDnsText = 6;

// The settings typed into the tool for the chosen controller.
struct DeviceSettings {
    // As received: the controller matches it letter for letter.
    QString mac;
    bool dhcp = true;
    QString address;
    QString netmask;
    QString gateway;
    QString dns1;
    QString dns2;
};

// The first box a fixed-address request cannot be sent with.
enum class SettingsField { None, Address, Netmask, Gateway };
// Removes every blank from the address, mask and gateway, makes an empty
// mask "255.255.255.0", and names the first box that fails.
SettingsField checkFixedAddress(DeviceSettings &settings);

// The requests of the tool, sent as they stand (no encoding).
QString searchRequest(quint16 answerPort);
// The DHCP request in DHCP mode, else the fixed-address one; the form
// with two DNS servers when DNS 2 has six characters or more.
QString setRequest(const DeviceSettings &settings);

} // namespace studio
