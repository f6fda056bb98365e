#pragma once

#include <QStringList>

// A few tips as the data folder lists them: two contain "se".
inline QStringList someCodeTips() {
    return {
        QStringLiteral("SendTCP(\"host\", port, \"data\", 1)"),
        QStringLiteral("Sleep(ms)"),
        QStringLiteral("UpdateUI(\"object\", \"value\", alpha, angle)"),
        QStringLiteral("SetPos(\"object\", x, y)"),
    };
}
