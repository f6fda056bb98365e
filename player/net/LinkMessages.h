#pragma once

// What the controller link tells the user in the status line, exactly as written.
namespace messages {
inline constexpr char LinkBusy[] = "Error(Busy):";
inline constexpr char LinkConnectFail[] = "Connect Fail:";
inline constexpr char LinkConnecting[] = "Connecting to ";
inline constexpr char LinkConnected[] = "Connected.";
inline constexpr char LinkDisconnected[] = "Disconnected.";
inline constexpr char MonitorThreadTerminated[] = "Monitor Thread Terminated.";
} // namespace messages
