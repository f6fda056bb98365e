#pragma once

// What the chat relay service tells the user in the status line, exactly as written.
namespace messages {
inline constexpr char ChatBroken[] = "]>:IM服务中断.";
inline constexpr char ChatPleaseLogIn[] = "请登录服务!";
inline constexpr char ChatLoginFailed[] = "登录失败:用户名密码错误!";
inline constexpr char ChatLoggedIn[] = "登录成功";
inline constexpr char ChatRegisterFailed[] = "注册失败！";
inline constexpr char ChatRegistered[] = "注册成功！";
inline constexpr char ChatConnected[] = "连接成功...";
inline constexpr char TokenError[] = "Token Error!";
// Our own. Followed by the sender, then ChatReportRefusedReceiver and the
// receiver of the settings.
inline constexpr char ChatReportRefused[] = "中继状态报告已忽略 Relay report ignored, from ";
inline constexpr char ChatReportRefusedReceiver[] = "; only the receiver may send reports: ";
inline constexpr char ChatFlooded[] =
    "中继发送过多，连接已断开 The relay sent more than the panel can take; disconnected";
} // namespace messages
