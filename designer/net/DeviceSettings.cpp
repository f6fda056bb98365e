#include "DeviceSettings.h"

#include <QStringList>

namespace studio {

namespace {

constexpr int Parts = 4;
constexpr int MaxOctet = 255;
// "1.2.3.4" is too short to be a site's address.
constexpr int MinimumAddressText = 8;
constexpr int MaxLastOctet = 254;

// Digits only and no leading zero: "010" would be read as octal by some
// systems and as ten by others, so it is refused rather than guessed.
int octet(const QString &part) {
    if (part.isEmpty() || part.size() > 3 || (part.size() > 1 && part.startsWith(u'0')))
        return -1;
    int number = 0;
    for (const QChar c : part) {
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number <= MaxOctet ? number : -1;
}

} // namespace

bool IsValidIPv4(const QString &text) {
    const QStringList parts = text.split(u'.');
    if (parts.size() != Parts)
        return false;
    for (const QString &part : parts) {
        if (octet(part) < 0)
            return false;
    }
    return true;
}

int IPv4Octet(const QString &text, int n) {
    const QStringList parts = text.split(u'.');
    if (n < 1 || n > parts.size())
        return -1;
    for (int i = 0; i < n - 1; ++i) {
        if (octet(parts.at(i)) < 0)
            return -1;
    }
    return octet(parts.at(n - 1));
}

SettingsField checkFixedAddress(DeviceSettings &settings) {
    settings.address.remove(u' ');
    settings.netmask.remove(u' ');
    settings.gateway.remove(u' ');
    if (!IsValidIPv4(settings.address) || settings.address.size() < MinimumAddressText ||
        IPv4Octet(settings.address, 1) < 1 || IPv4Octet(settings.address, 4) > MaxLastOctet)
        return SettingsField::Address;
    if (settings.netmask.isEmpty())
        settings.netmask = QStringLiteral("255.255.255.0");
    if (!IsValidIPv4(settings.netmask))
        return SettingsField::Netmask;
    if (!settings.gateway.isEmpty() && !IsValidIPv4(settings.gateway))
        return SettingsField::Gateway;
    return SettingsField::None;
}

QString searchRequest(quint16 answerPort) {
    return QStringLiteral("_0Ip?a=0&port=%1&gw=").arg(answerPort);
}

QString setRequest(const DeviceSettings &settings) {
    if (settings.dhcp)
        return QStringLiteral("_0Ip?a=2&m=") + settings.mac;
    // Substituted one after the other as in a format, so that a "%" typed
    // into a box is sent as it stands.
    const QStringList values{settings.mac, settings.address.trimmed(), settings.netmask.trimmed(),
                             settings.gateway.trimmed(), settings.dns1.trimmed()};
    const QStringList keys{QStringLiteral("m"), QStringLiteral("i"), QStringLiteral("n"),
                           QStringLiteral("g"), QStringLiteral("d")};
    QString request = QStringLiteral("_0Ip?a=1");
    for (int i = 0; i < keys.size(); ++i)
        request += u'&' + keys.at(i) + u'=' + values.at(i);
    if (settings.dns2.size() >= MinimumDnsText)
        request += QStringLiteral("&d2=") + settings.dns2;
    return request;
}

} // namespace studio
