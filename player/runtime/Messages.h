/*
 * Keeps the player's fixed texts as constexpr UTF-8 char arrays in one namespace, so each caller
 * picks a message by name and turns it into a QString where it is used; PageBuilder does this with
 * QString::fromUtf8. Several texts end in a separator or a space because a detail, such as a file
 * name, is appended after them. Not every entry is shown to users: BackgroundName is a lookup
 * name.
 */
#pragma once

// The player's own texts, shown to users exactly as written here.
namespace messages {

inline constexpr char InstanceLockName[] = "Panelo_v1";
inline constexpr char AlreadyRunning[] =
    "已经有一个Panelo被打开，请关闭后重试,如果找不到在后台运行的程序，请尝试重启电脑！";

inline constexpr char DefaultTitle[] = "Varnex Control Systems";
// Ends with an arrow and no space, so anything appended follows it directly.
inline constexpr char CommandPortFailed[] = "Error:UDP Fail By->";
inline constexpr char AnotherCopyRunning[] = "You Should had Run Another copy!";
inline constexpr char SimulatorTitle[] = "Varnex Simulator/模拟器/Simulateur/シミュレーター";
inline constexpr char BuildTag[] = "S20191029";
inline constexpr char StatusInitialText[] = "Varnex Control Systems";

inline constexpr char HoldForSettings[] = "Please hold 10 seconds for settings!";
inline constexpr char PageNotFound[] = "UI File not found!";
inline constexpr char ScriptFailed[] = "Script failed: ";
// The trailing space separates this text from whatever is appended after it.
inline constexpr char PageLoadLoopStopped[] = "Pages keep loading each other; stopped before ";

// Settings panel: download page.
inline constexpr char DownloadPageName[] = "程序更新";
inline constexpr char DownloadTitle[] = "连接设备";
inline constexpr char AddressLabel[] = "Address:";
inline constexpr char DefaultDownloadAddress[] = "http://192.168.20.1";
inline constexpr char StartDownload[] = "同步数据";
inline constexpr char BackToSystem[] = "返回系统";
// Names the StartDownload button by its text, so the two must be changed together.
inline constexpr char NoProjectInstalled[] =
    "No project is installed: send one from the designer, or enter its address and press 同步数据.";

// Settings panel: remote control page.
inline constexpr char RemoteTitle[] = "远程控制设置";
inline constexpr char TokenLabel[] = "Token:";
inline constexpr char SaveSettings[] = "保存设置";

// Settings panel: basic settings page.
inline constexpr char BasicPageName[] = "基本设置";
inline constexpr char CommonOptions[] = "常用选项";
inline constexpr char MoreParameters[] = "更多参数:";
inline constexpr char StretchFullScreen[] = "变形满屏";
inline constexpr char DebugInfo[] = "调试信息";
inline constexpr char LinkStatus[] = "连接状态";
inline constexpr char ConnectionMode[] = "连接模式:";
// Each name must fit a 16-byte row together with its terminator: "自动模式" takes 12 UTF-8 bytes plus
// 1, and "直连+外网" takes 13 plus 1.
inline constexpr char ModeNames[4][16] = {"自动模式", "直连模式", "外网模式", "直连+外网"};
// Our own: who may send the panel code to run.
inline constexpr char NetworkCode[] = "网络代码 Network code:";
// Row order follows NetworkCodeSource, from any device at 0 to nobody at 2, so the list index
// converts through networkCodeSourceOf; the longest row needs 26 of its 48 bytes.
inline constexpr char NetworkCodeSourceNames[3][48] = {"任何设备 Any device",
                                                       "仅中控 Controller only", "禁止 Nobody"};
// Our own: which designers may send the panel a project.
inline constexpr char ProjectTransfer[] = "项目传送 Project transfer:";
// Row order follows ProjectTransferSource values 0 to 2; the longest row, the designer-address
// one, needs 41 bytes with its terminator and fits the 64-byte width.
inline constexpr char ProjectTransferSourceNames[3][64] = {
    "任何设计器 Any designer", "仅设计器地址 Designer address only", "禁止 Nobody"};
inline constexpr char DesignerAddress[] = "设计器地址 Designer address:";
// Followed by the address asked for.
inline constexpr char TransferRefused[] =
    "项目传送受设置限制 Project transfers are limited by the settings: ";
inline constexpr char StatusColour[] = "提示栏颜色:";
inline constexpr char LocalGateway[] = "本地网关";
inline constexpr char CustomIP[] = "自定义IP";
inline constexpr char CustomPort[] = "自定义Port";
inline constexpr char ServerIP[] = "服务器IP:";
inline constexpr char Port[] = "端口:";
inline constexpr char RemoteControl[] = "远程控制";
inline constexpr char UserName[] = "用户名:";
inline constexpr char Password[] = "密码:";
inline constexpr char ControlledID[] = "受控ID:";
inline constexpr char ChatServer[] = "服务器:";
inline constexpr char AboutUs[] = "关于我们...";
inline constexpr char BuildLine[] = "Build:2019Q1/USCA/CNSHA";
inline constexpr char Ok[] = "OK";
inline constexpr char Cancel[] = "Cancel";

} // namespace messages

namespace messages {
// PageBuilder appends only the file name, not the full path, after this text and after
// BackgroundError.
inline constexpr char PictureError[] = "加载图片错误：";
inline constexpr char BackgroundError[] = "背景失败：";
inline constexpr char UnknownObject[] = "Unkown Objects:";
inline constexpr char ErrorPrefix[] = "Error:";
// Not shown to users: PageBuilder registers it on each page as the user name of the background
// picture, so scripts find that picture by this name, matched case-insensitively.
inline constexpr char BackgroundName[] = "app.bg";
} // namespace messages
