#pragma once

#include <QString>

namespace studio {

// The designer's texts are written in the sources as UTF-8.
inline QString ui(const char *utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace studio

// The designer's own texts, shown to the user exactly as they stand.
namespace studio::messages {

inline constexpr char Caption[] = "Panelo Studio";
inline constexpr char CaptionSeparator[] = ">";
inline constexpr char SecondInstance[] =
    "已经有一个设计程序被打开，请关闭后重试,如果找不到在后台运行的程序，请尝试重启电脑！";
inline constexpr char PictureFilter[] = "Pictures (*.png *.jpg *.jpeg *.bmp *.gif)";
inline constexpr char NewOrOpenProject[] = "请新建或者打开一个项目!";
inline constexpr char UdpPortFailed[] = "Fail to open the UDP Port.";
inline constexpr char InstalledOnC[] = "你把程序安装到了C 盘，由于权限问题，可能没法正常使用，"
                                       "我们建议把本程序安装到D盘,或者 ";
inline constexpr char NewProject[] = "新建项目";
inline constexpr char OpenProject[] = "打开项目";

// Ours: the object list's button and the mark of objects the surface cannot show.
inline constexpr char DeleteChosenObjects[] = "删除所选对象";
inline constexpr char NotShownOnSurface[] = "不可见";
// Ours: the names of undo steps, shown after "撤销"/"重做" in the "编辑"
// menu, each followed by the object it changed.
namespace steps {
inline constexpr char Move[] = "移动";
inline constexpr char Place[] = "位置和大小";
inline constexpr char Layout[] = "版面布局";
inline constexpr char AlignTops[] = "顶端对齐";
inline constexpr char AlignLefts[] = "左端对齐";
inline constexpr char Centre[] = "居中";
inline constexpr char OriginalSize[] = "原始大小";
inline constexpr char Stacking[] = "改变层次";
inline constexpr char Delete[] = "删除";
inline constexpr char Text[] = "文字";
inline constexpr char Attribute[] = "属性";
inline constexpr char Look[] = "外观";
inline constexpr char PageSettings[] = "页面设置";
inline constexpr char AddPicture[] = "添加图片";
inline constexpr char AddStyledButton[] = "添加按钮";
inline constexpr char AddTemplate[] = "添加模板";
inline constexpr char Paste[] = "粘贴";
inline constexpr char Action[] = "动作";
inline constexpr char Clone[] = "克隆";
inline constexpr char Save[] = "保存";
// More than one object changed in one step.
inline constexpr char Objects[] = "%1 个对象";
} // namespace steps
inline constexpr char NotAButton[] = "非按键，无法分配动作任务!";
inline constexpr char ControllerUnreachable[] = "无法连接到中控:%1 请检查网络和IP设置!";
inline constexpr char ControllerListFailed[] = "无法链接到中控:";
// Ours: what a paste tells.
inline constexpr char PasteUnreadable[] = "无法粘贴，剪贴板中的内容不是页面对象：";
inline constexpr char PastePicturesKept[] =
    "项目中已有同名但内容不同的图片，未覆盖；粘贴的对象使用新的图片名：\n";
inline constexpr char PastePicturesMissing[] = "以下图片无法复制到本项目：\n";
// Ours: the status bar's words for its numbers.
inline constexpr char SelectedCount[] = "已选中 %1 个对象";
inline constexpr char StatusPosition[] = "位置 X %1, Y %2";
inline constexpr char StatusSize[] = "大小 %1 × %2";
inline constexpr char StatusDeletions[] = "%1 个删除尚未保存";
inline constexpr char StatusObjectCount[] = "本页共 %1 个对象";
inline constexpr char StatusPointer[] = "鼠标在页面 X %1, Y %2";
inline constexpr char StatusLayer[] = "第 %1 层，共 %2 层";
inline constexpr char StatusSliderPercent[] = "滑块 %1%";
inline constexpr char PageUnusable[] = "该文件发生不可修复错误，已经无法使用！info:";
// Ours: values the page cannot be read by are kept in the file, shown as the
// player reads them and outlined; each line names the element and the value.
inline constexpr char PageValuesUnreadable[] =
    "该页面有无法读取的值，已按播放器的读法显示（红框标出），文件中保持原样：";
inline constexpr char UnreadableValue[] = "第%1个元素 <%2> %3=\"%4\"";
inline constexpr char MoreUnreadableValues[] = "……另有 %1 个";
// Ours: the page file changed on disk while it was open here.
inline constexpr char ChangedOnDisk[] =
    "The page file %1 was changed by another program since it was opened here.\n"
    "Overwrite it with the page as shown in the designer?";
// Ours: the player to simulate with is not where it belongs.
inline constexpr char NoSimulator[] = "The player %1 could not be started.";
// Ours: the question of "还原" (revert), which discards the page's edits.
inline constexpr char RevertQuestion[] = "放弃本页未保存的修改，还原为已保存的文件？";
// Ours: a page, thumbnail or configuration file could not be written.
inline constexpr char SaveFailed[] = "The page could not be saved: %1";
// Ours: a file of the project that the designer does not write, since a
// link would lead the write out of the project folder.
inline constexpr char NotInsideProject[] =
    "%1 was not written: it is a link or no plain file, or it lies outside the project folder %2.";

inline constexpr char InvalidPageName[] = "The Page Name  [ %1 ] is not valid !\r/:\\*?\" < > | ";
inline constexpr char FileExists[] = " file exists";
inline constexpr char IndexRequired[] =
    "The index Page [ index.ui ] is requied !!!\r\n[index.ui]该页面是主页，请不要删除！]";
inline constexpr char ConfirmDeletePage[] = "Are You sure to delete this page:[%1]?";
inline constexpr char IndexDeleted[] =
    "你把程序主页[ index.ui ] 删除了，程序会无法正常运行,请新建！]";
// Ours: a project name that cannot be a folder of the projects folder.
inline constexpr char InvalidProjectName[] =
    "The project name [ %1 ] is not valid: it may not be empty, \".\" or \"..\", "
    "nor hold / : \\ * ? \" < > |";
inline constexpr char ProjectExists[] = "项目 [ %1 ]已经存在，将重新打开!";
inline constexpr char NoEntryPage[] =
    "程序入口页面[ index.ui ] 不存在，程序会无法正常运行,请重建页面index.ui]";

// Ours: what the project check found before the project is sent to the panels.
inline constexpr char ProjectProblems[] =
    "The project has %1 problem(s) that the panels would show:\n\n%2\n\n"
    "Send it to the panels anyway?";

// Ours: how a panel gets the project, over the empty player list.
inline constexpr char DownloadTips[] =
    "Start the player on each panel of this network: it shows up in this list.\n"
    "Tick the panels to update and press 立即传送.\n"
    "A panel that does not show up can download from the address above, "
    "typed into its download window.";
inline constexpr char PlayerListToggle[] = "Show or hide the panels found";

inline constexpr char PleaseWait[] = "请稍后...";
// Ours: what became of the packaging command.
inline constexpr char PackagingStarted[] =
    "Packaging %1: the panel bundle goes to the folder \"packages\" beside the designer.";
inline constexpr char NoPackagingTool[] = "The packaging tool %1 could not be started.";
inline constexpr char ForeignScratchFolder[] =
    "Packaging stopped: the folder %1 is not yours alone, so the packaging kit is not used "
    "there. Remove the folder and package again.";

// Ours: the zoom of the design surface, and the command that fits the page in the window.
inline constexpr char ZoomPercent[] = "%1%";
inline constexpr char FitPage[] = "Fit the page in the window";

inline constexpr char PageNamePrompt[] = "Page Name";
inline constexpr char PageNameCaption[] = "Name";
inline constexpr char NewPageProposal[] = "NewPage";
inline constexpr char ClonePrefix[] = "Clone_";
inline constexpr char ClonePage[] = "克隆本页";
inline constexpr char DeletePage[] = "删除本页";

// Library packages: the commands, their progress in the status bar, the
// save dialog's proposal and filter.
namespace library {
inline constexpr char ExportMenu[] = "导出模块...";
inline constexpr char ExportToolsMenu[] = "导出模块";
inline constexpr char ExportSelected[] = "导出选中";
inline constexpr char ExportAll[] = "导出全部";
inline constexpr char Import[] = "导入模块";
inline constexpr char Collecting[] = "正在收集数据...";
inline constexpr char Exporting[] = "正在导出数据...";
inline constexpr char MakingFolders[] = "创建必要目录...";
inline constexpr char Saving[] = "正在保存...";
inline constexpr char Exported[] = "导出成功...";
inline constexpr char Importing[] = "正在导入数据...";
inline constexpr char ImportInvalid[] = "导入失败，文件无效...";
inline constexpr char ImportStarted[] = "开始导入...";
inline constexpr char Imported[] = "导入完成...";
inline constexpr char ProposedName[] = "Panelo_lib_%1.slib";
inline constexpr char Filter[] = "*.slib (*.slib);;*.zip (*.zip);;*.* (*.*)";
inline constexpr char UndoStep[] = "导入模块";
// Ours: the look of an import before it is made.
inline constexpr char PreviewCaption[] = "导入模块预览";
inline constexpr char PreviewObjects[] = "将导入 %1 个对象.";
inline constexpr char PreviewReplaces[] = "将覆盖 res 中的 %1 张图片:\n%2";
inline constexpr char PreviewImport[] = "导入";
inline constexpr char ImportCancelled[] = "导入已取消...";
// Ours: why a package was not taken in, and which pictures an import replaced.
inline constexpr char Refused[] = "无法导入模块 %1: %2";
inline constexpr char NotZip[] = "它不是 ZIP 压缩包 (%1).";
inline constexpr char TooManyEntries[] = "它有 %1 个条目, 超过 %2 个.";
inline constexpr char EntryTooLarge[] = "它的条目 %1 声明 %2 字节, 超过 %3 字节.";
inline constexpr char TooLarge[] = "它的条目一共声明 %1 字节, 超过 %2 字节.";
inline constexpr char BadEntryName[] = "它的条目 \"%1\" 不是包内的普通名称 "
                                       "(\"..\", \"\\\", 盘符或绝对路径).";
inline constexpr char LinkEntry[] = "它的条目 %1 是链接.";
inline constexpr char EncryptedEntry[] = "它的条目 %1 已加密.";
inline constexpr char DuplicateEntry[] = "它两次包含条目 %1.";
inline constexpr char DuplicateNames[] = "它两次包含同一个条目名称.";
inline constexpr char EntryUnreadable[] = "无法读取它的条目 %1: %2";
inline constexpr char NotXml[] = "它的模块文档不是 XML: %1";
inline constexpr char NotLibrary[] = "它的模块文档没有根元素 data.";
inline constexpr char UnknownElement[] = "它的模块文档包含页面不认识的元素 <%1>.";
inline constexpr char Declarations[] = "它的模块文档包含声明.";
inline constexpr char BadPictureName[] = "它的对象引用了图片目录之外的图片 \"%1\".";
inline constexpr char PicturesReplaced[] = "导入的图片替换了项目 res 中内容不同的同名图片：\n%1";
// Ours: why an export stopped.
inline constexpr char MissingPicture[] = "导出失败: the picture %1 is missing from %2.";
inline constexpr char PictureNotCopied[] = "导出失败: the picture %1 cannot be copied: %2";
inline constexpr char FolderNotEmptied[] = "The work folder %1 cannot be emptied.";
inline constexpr char FolderNotMade[] = "The work folder %1 cannot be made.";
inline constexpr char NotWritten[] = "%1 cannot be written: %2";
} // namespace library

// Picture export: the tab, its controls, the save dialog's proposal and filter.
namespace picture {
inline constexpr char Tab[] = "导出图片";
inline constexpr char Width[] = "宽度:";
inline constexpr char Height[] = "高度:";
inline constexpr char Swap[] = "宽高互换";
inline constexpr char MainColour[] = "主色";
inline constexpr char Gradient[] = "渐变";
inline constexpr char Round[] = "圆角";
inline constexpr char Shadow[] = "阴影";
inline constexpr char Glow[] = "发光";
inline constexpr char WithText[] = "包括文字";
// Ours: a picture of twice the pixels, for high-density panels.
inline constexpr char DoublePixels[] = "2倍像素 (高密度屏)";
inline constexpr char Filter[] = "*.png (*.png);;*.jpg (*.jpg);;*.* (*.*)";
// Ours: the boxes beside the shadow and glow, and a picture that was not written.
inline constexpr char Distance[] = "距离";
inline constexpr char Softness[] = "柔和";
inline constexpr char NotSaved[] = "The picture %1 could not be saved: %2";
} // namespace picture

// The device network tool: finding controllers and setting their addresses.
inline constexpr char DeviceToolCaption[] = "设备网络配置工具";
inline constexpr char DeviceToolMenu[] = "配置中控网络";
inline constexpr char SearchDevices[] = "     1. 搜索设备";
inline constexpr char SearchDevicesShort[] = "1.搜索设备";
inline constexpr char SearchDevicesCount[] = "1.搜索设备(%1)";
inline constexpr char ChooseDevice[] = "2.  选择要设置的设备.";
inline constexpr char SetNow[] = "3.  立即设置";
inline constexpr char RefreshNetwork[] = "刷新网络:";
inline constexpr char DhcpMode[] = "DHCP(自动获取IP)";
inline constexpr char FixedMode[] = "静态IP(手动设置)";
inline constexpr char DeviceName[] = "名称:";
inline constexpr char DeviceAddress[] = "IP:";
inline constexpr char DeviceGateway[] = " 网关:";
inline constexpr char DevicesFound[] = "共找到%1台设备";
inline constexpr char NoDeviceFound[] = "没有发现设备，请重新搜索，或者检查网络连接.";
inline constexpr char InvalidAddress[] = "请输入正确的IP地址";
inline constexpr char AddressHint[] = "IP不要和路由器DHCP分配的IP段冲突";
inline constexpr char WaitingForDevice[] = "正在等待设备回应...";
inline constexpr char DeviceMacLabel[] = "MAC地址 %1";
inline constexpr char DeviceReceived[] = "设备已收到配置参数，正在处理...";
inline constexpr char DeviceDone[] = "设备已完成参数设置!";
inline constexpr char DeviceRefused[] = "设备无法设置IP,参数错误!";
inline constexpr char DeviceBusy[] = "设备忙碌中...";
inline constexpr char DeviceBooting[] = "设备完成设置，正在重启...";
inline constexpr char FirewallWarning[] = "请确保防火墙已经允许本程序访问网络!!!";
inline constexpr char OpenDevicePage[] = "打开编程界面";
inline constexpr char CopyDeviceAddress[] = "复制IP地址";
// Ours: the boxes of the settings editor.
inline constexpr char AddressBox[] = "IP地址:";
inline constexpr char NetmaskBox[] = "子网掩码:";
inline constexpr char GatewayBox[] = "网关:";
inline constexpr char Dns1Box[] = "DNS 1:";
inline constexpr char Dns2Box[] = "DNS 2:";
inline constexpr char LocalAddressAny[] = "(所有网卡)";
// Ours: the device list is full; a flood of made-up records stops here.
inline constexpr char DeviceListFull[] = "设备列表已满 (%1 台)，不再添加新设备.";
// Ours: the log of every request and answer, and the list saved for the site.
inline constexpr char CopyLog[] = "复制日志";
inline constexpr char SaveDeviceList[] = "保存设备列表 (CSV)...";
inline constexpr char CsvFilter[] = "CSV (*.csv)";
inline constexpr char CsvSaveFailed[] = "The device list could not be saved to %1: %2";
inline constexpr char LogSent[] = "-> %1:%2 from %3: %4";
inline constexpr char LogSendFailed[] = "-> %1:%2 from %3 failed (%4): %5";
inline constexpr char LogReceived[] = "<- %1: %2";
inline constexpr char LogShown[] = "  => %1";
inline constexpr char LogAnyAddress[] = "any address";
inline constexpr char LogCut[] = " ... (%1 characters)";
inline constexpr char ListenerFailed[] = "The device tool cannot listen on UDP port %1: %2";

// The network check.
inline constexpr char NetworkCheckCaption[] = "网络检测";
inline constexpr char CheckNetwork[] = "检查网络情况";
inline constexpr char NoNetwork[] = "电脑中没有可用网络!";
inline constexpr char NetworkCardCount[] = "检测电脑网络连接情况,共有(%1)个网卡";
inline constexpr char NetworkCardRow[] = "*********网卡(%1)IP:%2 *********";
inline constexpr char GatewayReached[] = " Ping网关%1 已连接！";
inline constexpr char GatewayUnreachable[] = " Ping网关%1 无法连接!";
inline constexpr char TestingController[] = "********正在测试和中控设备通讯**********";
inline constexpr char ProgramReachable[] = "本程序局域网内通讯正常!";
inline constexpr char TooManyAnswers[] = "……更多回应不再列出";
inline constexpr const char *NetworkBroken[] = {
    "网络错误： 本程序无法访问中控设备,",
    "       1.请确保本程序没有被windows自带网络防火墙屏蔽.",
    "       2.请尝试关闭windows防火墙或其它第三方防火墙",
    "       3.检查网络连接和设置后，请尝试重启本程序或电脑",
    "       4.请确保中控/平板/本电脑在同一局域网内",
    nullptr};
inline constexpr const char *NetworkFine[] = {
    "网络正常: 防火墙网络通畅!",         "",
    "*******网络正常,其它提示********",  "       1.请确保平板和本电脑在同一局域网内",
    "       2.请确保平板已经打开Panelo", nullptr};
// Ours: the two questions an installer really has, after the verdict.
inline constexpr char ServiceReached[] = "%1 %2:%3 已连接！";
inline constexpr char ServiceUnreachable[] = "%1 %2:%3 无法连接! (%4)";
inline constexpr char ServiceNotSet[] = "%1: 当前页面没有设置地址";
inline constexpr char ControllerService[] = "中控";
inline constexpr char TransferService[] = "程序传送服务";

// The update check and About.
inline constexpr char UpdateCaption[] = "在线更新";
inline constexpr char UpdateMenu[] = "在线升级";
inline constexpr char UpdateTitle[] = "系统在线更新";
inline constexpr char CurrentVersion[] = "当前版本：";
inline constexpr char LatestVersion[] = "最新版本：";
inline constexpr char KernelPart[] = "内核";
inline constexpr char EffectsPart[] = "特效库";
inline constexpr char TemplatesPart[] = "模板库";
inline constexpr char CheckUpdate[] = "检查更新";
inline constexpr char UpdateNow[] = "立即更新";
inline constexpr char UpToDate[] = "版本已最新";
inline constexpr char KernelVersion[] = "6.5";
inline constexpr char AboutCaption[] = "About us";
inline constexpr char AboutMenu[] = "关于";
inline constexpr char AdminMode[] = "超级管理员模式";
inline constexpr char HelpMenu[] = "帮助";
// Ours: an action with a NUL character, which a page file cannot hold.
inline constexpr char ActionHoldsNul[] =
    "动作或代码中含有空字符 (NUL)，页面文件无法保存它，请删除后再确定。";
// Ours: the controller search beside a host box, and why it could not listen.
inline constexpr char FindController[] = "搜索";
inline constexpr char FindControllerTip[] = "在局域网中搜索中控主机";
inline constexpr char ControllerSearchFailed[] = "无法接收中控的回应: %1";
// Ours: the filter box above a long command list.
inline constexpr char FilterCommands[] = "筛选指令";
// Ours: the version label of About.
inline constexpr char AboutVersion[] = "Panelo Studio %1";

// "文件" › "添加资源": files brought into the project for its code.
namespace resources {
inline constexpr char Menu[] = "添加资源";
inline constexpr char AddLibrary[] = "添加sla库";
inline constexpr char AddMedia[] = "添加音视频";
inline constexpr char LibraryFilter[] = "*.sla库|*.sla|*.*|*.*";
inline constexpr char MediaFilter[] =
    "*.mp3;*.mp4;*.wav;*.avi;*.MOV;*wma;*.flac;*.wmv|*.mp3;*.mp4;*.wav;*.avi;*.MOV;*wma;*.flac;"
    "*.wmv|*.*|*.*";
inline constexpr char LibraryAdded[] = "添加成功,代码:";
inline constexpr char MediaAdded[] = "添加成功,文件名:";
inline constexpr char OnClipboard[] = "已经帮您复制到粘贴板!";
} // namespace resources

// Ours: the code check of the action dialog and of "--check".
namespace code {
inline constexpr char CheckCode[] = "检查代码";
inline constexpr char CodeFine[] = "代码检查通过，没有发现错误。";
inline constexpr char ProblemAtLine[] = "第%1行: %2";
inline constexpr char UnknownFunction[] = "播放器没有函数 %1，这一句不会执行";
inline constexpr char ArgumentsOpen[] = "%1 的参数在行末还没有结束：缺少 \")\"";
inline constexpr char StringOpen[] = "字符串到代码末尾还没有结束：缺少 \"";
inline constexpr char NulInCode[] = "代码中有空字符 (NUL)，播放器只运行它前面的代码";
inline constexpr char NoMemory[] = "内存不足，无法检查代码";
// Where "--check" found it.
inline constexpr char ProjectProblem[] = "%1 code, line %2: %3";
} // namespace code

} // namespace studio::messages
