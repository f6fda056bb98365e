#pragma once

// What a project download tells the user, exactly as written.
namespace messages {
inline constexpr char DownloadHandshakeFailed[] = "无法正常和远程电脑握手,请确认是否已传送...";
inline constexpr char DownloadIndexInvalid[] = "索引文件无效::DocumentElement not assigned";
inline constexpr char DownloadItemsFound[] = " items found.";
inline constexpr char DownloadFilesUpgraded[] = " files upgraded!";
inline constexpr char DownloadNothingArrived[] = "没有下载到可用的资源，请重试...";
inline constexpr char DownloadFolderFailed[] = "Failt to creat:";
// Our own: why a listed file was not taken.
inline constexpr char DownloadOutsideFolder[] = "Refused (outside the project folder): ";
inline constexpr char DownloadTooLarge[] = "Refused (larger than %1 MiB): ";
inline constexpr char DownloadNotOnServer[] = "Refused (not a file of the transfer server): ";
inline constexpr char DownloadRedirectedAway[] = "Refused (sent on to another computer): ";
// Our own: a download takes the whole project or nothing; these say why it
// took nothing, and are followed by DownloadProjectUnchanged.
inline constexpr char DownloadFileFailed[] = "Download incomplete: %1 did not arrive.";
inline constexpr char DownloadStopped[] = "Download stopped.";
inline constexpr char DownloadNotReplaced[] =
    "The downloaded project could not take the place of the old one: ";
inline constexpr char DownloadProjectUnchanged[] = "The project on this panel is unchanged.";
} // namespace messages
