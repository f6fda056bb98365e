#pragma once

#include <QtGlobal>

// The texts the programs and the controller exchange, exactly as they go over
// the wire. Texts shown to users live with each program's messages.
namespace protocol {

// Controller link.
inline constexpr quint16 ControllerPort = 8800;
inline constexpr char KeepAlive[] = "@Pi@";
inline constexpr char KeepAliveAnswer[] = "@Po@";
inline constexpr char ReportMarker[] = "@RTD_BEGIN";
// A report line whose name holds this carries Lua code instead of a text.
inline constexpr char ScriptLineMark[] = "_-_";
// Anywhere in a report: the controller forbids the panel.
inline constexpr char ForbidAll[] = "_ForbALL";
// Actions and batches holding this are code to run.
inline constexpr char CodeMark[] = "_ENG";
inline constexpr char LuaCodeMark[] = "_ENG=2;";

// Designer and player over UDP.
inline constexpr quint16 PlayerUdpPort = 7799;
inline constexpr quint16 DesignerUdpPort = 8811;
inline constexpr char FindDesignerRequest[] = "@SimRequestUI";
inline constexpr char FindPlayers[] = "@isVarnexDevice";
inline constexpr char LoadPage[] = "@LoadUI|";
inline constexpr char UpdateObjects[] = "@UUI";
inline constexpr char ShowDownloadForm[] = "@ShowDownloadForm();";
// With the panel command: download the project now.
inline constexpr char StartDownload[] = "UpgradeUI();";
// What a player runs for a datagram that is no command.
inline constexpr char UnknownDatagramTask[] = "_OnRcvUDP.tsk";

} // namespace protocol
