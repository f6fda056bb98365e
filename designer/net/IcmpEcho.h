#pragma once

#include <QString>

#include <chrono>

namespace studio {

struct PingResult {
    bool answered = false;
    // Why not, in the system's words; empty when it merely timed out.
    QString reason;
};

// `Ping`: one ICMP echo request with a 24-byte payload, waiting for its
// reply. It uses the unprivileged ICMP datagram socket where the system
// allows it; it never needs a raw socket, and says so when refused.
// The only file that speaks to the platform's ICMP.
PingResult Ping(const QString &host,
                std::chrono::milliseconds wait = std::chrono::milliseconds(200));

} // namespace studio
