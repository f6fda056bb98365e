/*
 * The C functions that Lua code can call in the player, and their registration. Each function body
 * receives a Call that wraps the lua_State together with the run's context: api table,
 * ScriptBridge, ScriptRecords and parameter text. LuaRunScope publishes that context through a
 * thread-local pointer for as long as the scope lives, so a registered function may run only while
 * a scope is alive on its thread. entry<Body> adapts a body to a lua_CFunction, FunctionTable maps
 * global names to entries, LuaRegistAllFuncion and registerSelfValue install them, and
 * stopRunWhenEnding turns a stopping host into a Lua error.
 */
#include "LuaFunctions.h"

#include "ScriptBridge.h"
#include "ScriptMessages.h"
#include "ScriptRecords.h"
#include "project/ProjectPaths.h"
#include "text/DateTimeFormat.h"

#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>

#include <algorithm>
#include <climits>

namespace {

// One pointer per thread, so runs on different workers each see their own context; it is null
// outside any LuaRunScope.
thread_local const LuaRunContext *currentRun = nullptr;

// Network time limits below this are taken as "no limit given".
constexpr int ShortestNetTimeoutMs = 500;
constexpr int DefaultNetTimeoutMs = 2000;
constexpr int AccelerometerParts = 8;
constexpr int RecordsFullSeconds = 10;
// The result count that tells the entry wrapper the program is ending.
constexpr int ProgramEnding = -1;

// These texts replace carriage return and line feed in key-value data, and getKv turns them back.
const QString CrMark = QStringLiteral("[#13*#]");
const QString LfMark = QStringLiteral("[#10*#]");

// For example, 300 gives 2000, 0 or a negative value gives 2000, and 500 or more is kept.
int netTimeout(int ms) {
    return ms >= ShortestNetTimeoutMs ? ms : DefaultNetTimeoutMs;
}

// The arguments of one call and its results. Texts cross as UTF-8; an
// absent argument reads as empty text, 0 or false.
class Call {
public:
    // The context is looked up once per call, which requires a LuaRunScope alive on this thread.
    explicit Call(lua_State *L)
        : L(L), api(LuaRunScope::current().api), bridge(LuaRunScope::current().bridge),
          records(LuaRunScope::current().records), para(LuaRunScope::current().para) {}

    // The stack height equals the argument count only until something is pushed, so bodies read it
    // before pushing.
    int count() const { return api.lua_gettop(L); }
    // lua_tolstring converts a number argument to text in place, so 12 reads as "12"; nil, tables
    // and other values read as empty text.
    QString text(int i) const {
        size_t length = 0;
        const char *bytes = api.lua_tolstring(L, i, &length);
        return bytes ? QString::fromUtf8(bytes, qsizetype(length)) : QString();
    }
    // A non-number reads as 0, and the value is cut to 32 bits.
    int integer(int i) const { return static_cast<qint32>(api.lua_tointeger(L, i)); }
    double number(int i) const { return api.lua_tonumber(L, i); }
    // Lua counts only nil and false as false, so a 0 passed for a flag reads as true.
    bool flag(int i) const { return api.lua_toboolean(L, i) != 0; }

    // The byte length is passed along, so texts with embedded zero bytes arrive whole.
    void push(const QString &value) const {
        const QByteArray bytes = value.toUtf8();
        api.lua_pushlstring(L, bytes.constData(), size_t(bytes.size()));
    }
    void push(int value) const { api.lua_pushinteger(L, value); }
    void push(double value) const { api.lua_pushnumber(L, value); }
    void pushFlag(bool value) const { api.lua_pushboolean(L, value ? 1 : 0); }

    lua_State *const L;
    const LuaApi &api;
    ScriptBridge &bridge;
    ScriptRecords &records;
    const QString &para;
};

// Lua raises its errors with longjmp, which skips C++ destructors: a body
// keeps its objects to itself, and the wrapper raises only after they are
// gone.
template <int (*Body)(const Call &)> int entry(lua_State *L) {
    int results = 0;
    {
        const Call call(L);
        results = Body(call);
    }
    // ProgramEnding raises a Lua error only if the bridge reports stopping; otherwise the call
    // simply returns no results.
    if (results == ProgramEnding) {
        stopRunWhenEnding(L);
        return 0;
    }
    return results;
}

// Waits on the worker; a negative time does not wait.
int waitThen(const Call &c, qint64 ms) {
    // A wait longer than INT_MAX ms is cut to INT_MAX, and Sleep returning false means the program
    // is ending.
    if (ms > 0 && !c.bridge.Sleep(int(std::min<qint64>(ms, INT_MAX))))
        return ProgramEnding;
    return 0;
}

int showMessage(const Call &c) {
    // The arguments are the text, the seconds it stays, and a flag passed on as the bridge's third
    // argument.
    c.bridge.ShowInfoByMain(c.text(1), c.integer(2), c.flag(3));
    return 0;
}

int strToken(const Call &c) {
    const QString subject = c.text(1);
    const QRegularExpression expression(c.text(2));
    // Unlike the line-script StrToken, an invalid pattern shows no message: the subject comes back
    // unchanged, just as it does for an empty subject or pattern.
    if (subject.isEmpty() || expression.pattern().isEmpty() || !expression.isValid())
        c.push(subject);
    else
        c.push(expression.match(subject).captured(0));
    return 1;
}

int sendTcp(const Call &c) {
    // The port crosses as text, and the bridge's reply text is the result.
    c.push(c.bridge.idSendTCP(c.text(1), c.text(2), c.text(3), netTimeout(c.integer(4))));
    return 1;
}

int sendUdp(const Call &c) {
    const int port = c.integer(2);
    // A port outside 1 to 65535 sends nothing, and the result is empty text either way.
    if (port > 0 && port <= 0xFFFF)
        c.bridge.idSendUDP(c.text(1), quint16(port), c.text(3), netTimeout(c.integer(4)));
    c.push(QString());
    return 1;
}

int httpGet(const Call &c) {
    c.push(c.bridge.idHttpGet(c.text(1), netTimeout(c.integer(2))));
    return 1;
}

int updateUi(const Call &c) {
    int alpha = -1;
    int percent = -1;
    // Two arguments give -1 for both values, three set alpha, four set alpha and percent, and five
    // or more fall back to -1 for both.
    if (c.count() == 3) {
        alpha = c.integer(3);
    } else if (c.count() == 4) {
        alpha = c.integer(3);
        percent = c.integer(4);
    }
    c.pushFlag(c.bridge.UpdateUI(c.text(1), c.text(2), alpha, percent));
    return 1;
}

int cutImgByAngle(const Call &c) {
    c.pushFlag(c.bridge.CutImgByAngle(c.text(1), c.integer(2), c.flag(3)));
    return 1;
}

int getPageId(const Call &c) {
    c.push(c.bridge.GetPageTag());
    return 1;
}

int setZindex(const Call &c) {
    c.pushFlag(c.bridge.ChangeObjZIdx(c.text(1), c.integer(2)));
    return 1;
}

int setFront(const Call &c) {
    c.pushFlag(c.bridge.ChangeOBJFront(c.text(1), c.flag(2)));
    return 1;
}

int setScale(const Call &c) {
    c.pushFlag(c.bridge.ChangeOBJscal(c.text(1), c.number(2), c.number(3)));
    return 1;
}

int setPos(const Call &c) {
    c.pushFlag(c.bridge.ChangeObjPositionWH(c.text(1), c.number(2), c.number(3), c.number(4),
                                            c.number(5), c.integer(6)));
    return 1;
}

// Left, top, width, height, page width, page height, angle, the z-index,
// then the two values after the angle.
int getPos(const Call &c) {
    const QString name = c.text(1);
    for (int what = 1; what <= 7; ++what)
        c.push(c.bridge.GetObjPositionWH(name, what));
    c.push(c.bridge.GetObjZIdx(name));
    for (int what = 8; what <= 9; ++what)
        c.push(c.bridge.GetObjPositionWH(name, what));
    // The count must match the ten pushes above.
    return 10;
}

int getScrInfo(const Call &c) {
    for (int what = 1; what <= 3; ++what)
        c.push(c.bridge.GetScreenInfo(what));
    return 3;
}

int getSystemInfo(const Call &c) {
    // Selector 1 gives the product type, 2 the kernel version, and 3 the first dot-separated part
    // of the product version ("14.2" gives "14"); anything else gives the readable product name.
    switch (c.integer(1)) {
    case 1:
        c.push(QSysInfo::productType());
        break;
    case 2:
        c.push(QSysInfo::kernelVersion());
        break;
    case 3:
        c.push(QSysInfo::productVersion().section(QLatin1Char('.'), 0, 0));
        break;
    default:
        c.push(QSysInfo::prettyProductName());
        break;
    }
    return 1;
}

int getScreenOrient(const Call &c) {
    // The value is pushed as a Lua number rather than an integer.
    c.push(double(c.bridge.GetScreenOrient()));
    return 1;
}

int setImgSrc(const Call &c) {
    const QString source = c.text(2);
    // A source containing "://" goes to LoadIMGFromHttp, and the result is false whatever happens
    // there; any other source reports ImgChangeURL's outcome.
    if (source.contains(QLatin1String("://"))) {
        c.bridge.LoadIMGFromHttp(c.text(1), source, c.integer(3));
        c.pushFlag(false);
    } else {
        c.pushFlag(c.bridge.ImgChangeURL(c.text(1), source));
    }
    return 1;
}

int setAngle(const Call &c) {
    c.pushFlag(c.bridge.ChangeObjRotationAngle(c.text(1), c.number(2)));
    return 1;
}

int setAppAngle(const Call &c) {
    c.pushFlag(c.bridge.ChangeUIAngle(c.integer(1)));
    return 1;
}

int setRichButton(const Call &c) {
    // Arguments 3, 4 and 6 are read as 32-bit integers and passed on reinterpreted as unsigned.
    c.pushFlag(c.bridge.ChangeRichRectAttr(c.text(1), c.integer(2), uint32_t(c.integer(3)),
                                           uint32_t(c.integer(4)), c.integer(5),
                                           uint32_t(c.integer(6))));
    return 1;
}

int setVisible(const Call &c) {
    c.bridge.SetObjectVisible(c.text(1), c.flag(2));
    return 0;
}

int getVisible(const Call &c) {
    c.pushFlag(c.bridge.GetObjectVisible(c.text(1)));
    return 1;
}

int getPathDelim(const Call &c) {
    // The result is always a backslash, whatever the platform.
    c.push(QStringLiteral("\\"));
    return 1;
}

int getUiValue(const Call &c) {
    c.push(c.bridge.GetUIValue(c.text(1)));
    return 1;
}

int gotoPage(const Call &c) {
    c.bridge.LoadUI(c.text(1));
    return 0;
}

int sendSms(const Call &c) {
    c.bridge.SendSMS(c.text(1), c.text(2));
    return 0;
}

int closeApp(const Call &c) {
    // Argument 1 is a delay in milliseconds before closing; if the program ends during the delay,
    // CloseApp is not called.
    if (waitThen(c, c.integer(1)) == ProgramEnding)
        return ProgramEnding;
    c.bridge.CloseApp();
    return 0;
}

int sleepSeconds(const Call &c) {
    // Seconds are multiplied in 64 bits, so 3,000,000 seconds become 3,000,000,000 ms, which
    // waitThen then cuts to INT_MAX.
    return waitThen(c, qint64(c.integer(1)) * 1000);
}

int sleepMs(const Call &c) {
    return waitThen(c, c.integer(1));
}

int now(const Call &c) {
    c.push(text::nowText(c.text(1)));
    return 1;
}

int secondToTime(const Call &c) {
    c.push(text::secondToTime(c.integer(1)));
    return 1;
}

int getXmlValueById(const Call &c) {
    c.push(c.bridge.GetXMLValueByID(c.integer(1), c.text(2)));
    return 1;
}

int runAlCode(const Call &c) {
    c.bridge.RunScriptCode(c.text(1), c.text(2));
    return 0;
}

int getSelfVal(const Call &c) {
    // The parameter is pushed and copied, the copy is stored as global Val, and the original stays
    // as the one result.
    c.push(c.para);
    c.api.lua_pushvalue(c.L, -1);
    c.api.lua_setfield(c.L, LUA_GLOBALSINDEX, "Val");
    return 1;
}

int getDocumentPath(const Call &c) {
    c.push(c.bridge.GetDocumentPath());
    return 1;
}

int setInt(const Call &c) {
    // The result is 1 or 0 as a number, not as a Lua boolean.
    c.push(c.records.Lua_SaveIntRecord(c.integer(1), c.integer(2)) ? 1 : 0);
    return 1;
}

int getInt(const Call &c) {
    c.push(int(c.records.Lua_GetIntRecord(c.integer(1))));
    return 1;
}

int setStr(const Call &c) {
    const ScriptRecords::Stored stored = c.records.Lua_SaveStrRecord(c.integer(1), c.text(2));
    // A full budget also shows a status-line message with the record number, and every outcome
    // other than Yes returns 0.
    if (stored == ScriptRecords::Stored::BudgetFull)
        c.bridge.ShowInfoByMain(QString::fromUtf8(messages::RecordsFull) +
                                    QString::number(c.integer(1)),
                                RecordsFullSeconds, false);
    c.push(stored == ScriptRecords::Stored::Yes ? 1 : 0);
    return 1;
}

int getStr(const Call &c) {
    c.push(c.records.Lua_GetStrRecord(c.integer(1)));
    return 1;
}

int loadKv(const Call &c) {
    c.bridge.LoadKVFrom(c.text(1));
    return 0;
}

int saveKv(const Call &c) {
    c.bridge.SaveKVto(c.text(1));
    return 0;
}

// Every value stays on one line of a key-value file.
int setKv(const Call &c) {
    QString value = c.text(2);
    // For example, "a\r\nb" is stored as "a[#13*#][#10*#]b", and getKv turns it back.
    value.replace(QLatin1Char('\r'), CrMark).replace(QLatin1Char('\n'), LfMark);
    c.bridge.SetKV(c.text(1), value);
    return 0;
}

int getKv(const Call &c) {
    QString value = c.bridge.GetKV(c.text(1));
    value.replace(CrMark, QStringLiteral("\r")).replace(LfMark, QStringLiteral("\n"));
    c.push(value);
    return 1;
}

int setClickSound(const Call &c) {
    c.bridge.SetSoundClick(c.flag(1));
    return 0;
}

int setScreenOrient(const Call &c) {
    c.bridge.SetScreenOrient(c.flag(1), c.flag(2));
    return 0;
}

int setEnable(const Call &c) {
    c.pushFlag(c.bridge.SetObjectEnabled(c.text(1), c.flag(2)));
    return 1;
}

int speak(const Call &c) {
    c.pushFlag(c.bridge.TTS_Speakit(c.text(1), c.flag(2)));
    return 1;
}

int setTimer(const Call &c) {
    c.pushFlag(c.bridge.SetUserTimerInterval(c.text(1), c.integer(2)));
    return 1;
}

int fileExists(const Call &c) {
    c.pushFlag(c.bridge.FileExists(c.text(1)));
    return 1;
}

// Gives back the task, not whether it went out.
int callTask(const Call &c) {
    const QString task = c.text(1);
    c.bridge.CallRemoteTask(task);
    c.push(task);
    return 1;
}

int cloneButton(const Call &c) {
    c.push(c.bridge.Style_CloneIMG(c.text(1)));
    return 1;
}

int newButton(const Call &c) {
    c.push(c.bridge.Style_NewIMG(c.text(1), c.number(2), c.number(3)));
    return 1;
}

int freeButton(const Call &c) {
    c.pushFlag(c.bridge.Style_FreeIMG(c.text(1)));
    return 1;
}

int setFlash(const Call &c) {
    c.bridge.SetFlashlight(c.flag(1));
    return 0;
}

// Sounds live in the project's "media" folder.
int play(const Call &c) {
    c.bridge.PlayAudio(project::mediaPath(c.bridge.GetDocumentPath(), c.text(1)));
    return 0;
}

int getAccelerometer(const Call &c) {
    const QStringList parts = c.bridge.GetAccelerometer().split(QLatin1Char(','));
    // Missing parts become empty texts and parts past the eighth are dropped, so "1,2,3" gives
    // "1", "2", "3" and five empty texts.
    for (int i = 0; i < AccelerometerParts; ++i)
        c.push(i < parts.size() ? parts[i] : QString());
    return AccelerometerParts;
}

int comOpen(const Call &c) {
    c.pushFlag(c.bridge.Com_Open(c.text(1), c.integer(2)));
    return 1;
}

int comClose(const Call &c) {
    c.bridge.Com_close();
    return 0;
}

int comSend(const Call &c) {
    c.bridge.Com_Send(c.text(1));
    return 0;
}

int comSendHex(const Call &c) {
    c.bridge.Com_SendHEX(c.text(1));
    return 0;
}

// One global name and the C function it is bound to.
struct Global {
    const char *name;
    lua_CFunction function;
};

// Several names are spellings of the same function.
const Global FunctionTable[] = {
    {"ShowMessage", entry<showMessage>},
    {"Showmessage", entry<showMessage>},
    {"showmessage", entry<showMessage>},
    {"StrToken", entry<strToken>},
    {"SendTCP", entry<sendTcp>},
    {"Sendtcp", entry<sendTcp>},
    {"SendUDP", entry<sendUdp>},
    {"Sendudp", entry<sendUdp>},
    {"HttpGet", entry<httpGet>},
    {"UpdateUI", entry<updateUi>},
    {"Updateui", entry<updateUi>},
    {"updateui", entry<updateUi>},
    {"CutImgByAngle", entry<cutImgByAngle>},
    {"GetPageID", entry<getPageId>},
    {"SetZindex", entry<setZindex>},
    {"SetFront", entry<setFront>},
    {"SetScale", entry<setScale>},
    {"SetPos", entry<setPos>},
    {"GetPos", entry<getPos>},
    {"GetScrInfo", entry<getScrInfo>},
    {"GetSystemInfo", entry<getSystemInfo>},
    {"GetScreenOrient", entry<getScreenOrient>},
    {"SetImgSRC", entry<setImgSrc>},
    {"SetAngle", entry<setAngle>},
    {"SetAPPAngle", entry<setAppAngle>},
    {"SetRichButton", entry<setRichButton>},
    {"SetVisible", entry<setVisible>},
    {"GetVisible", entry<getVisible>},
    {"GetPathDelim", entry<getPathDelim>},
    {"GetUIValue", entry<getUiValue>},
    {"GotoPage", entry<gotoPage>},
    {"SendSMS", entry<sendSms>},
    {"Close", entry<closeApp>},
    {"Sleep", entry<sleepSeconds>},
    {"sleep", entry<sleepSeconds>},
    {"msleep", entry<sleepMs>},
    {"mSleep", entry<sleepMs>},
    {"Now", entry<now>},
    {"SecondToTime", entry<secondToTime>},
    {"GetXMLValueByID", entry<getXmlValueById>},
    {"RunALcode", entry<runAlCode>},
    {"GetDocumentPath", entry<getDocumentPath>},
    {"SetInt", entry<setInt>},
    {"GetInt", entry<getInt>},
    {"SetStr", entry<setStr>},
    {"GetStr", entry<getStr>},
    {"LoadKV", entry<loadKv>},
    {"SaveKV", entry<saveKv>},
    {"SetKV", entry<setKv>},
    {"GetKV", entry<getKv>},
    {"SetClickSound", entry<setClickSound>},
    {"SetScreenOrient", entry<setScreenOrient>},
    {"SetEnable", entry<setEnable>},
    {"Speak", entry<speak>},
    {"speak", entry<speak>},
    {"SetTimer", entry<setTimer>},
    {"settimer", entry<setTimer>},
    {"FileExists", entry<fileExists>},
    {"fileexists", entry<fileExists>},
    {"call", entry<callTask>},
    {"Call", entry<callTask>},
    {"cloneButton", entry<cloneButton>},
    {"newButton", entry<newButton>},
    {"freeButton", entry<freeButton>},
    {"SetFlash", entry<setFlash>},
    {"Play", entry<play>},
    {"GetAccelerometer", entry<getAccelerometer>},
    {"com_open", entry<comOpen>},
    {"com_close", entry<comClose>},
    {"com_send", entry<comSend>},
    {"com_sendHex", entry<comSendHex>},
};
// Adding or removing an entry without changing this count stops the build; with GetSelfVal added,
// luaGlobalNames lists 72 names.
static_assert(std::size(FunctionTable) == 71);

// Registered apart: it reads the run's parameter string.
constexpr char SelfValueName[] = "GetSelfVal";

} // namespace

// The previous pointer is kept, so a scope opened inside another on the same thread restores the
// outer run when it ends.
LuaRunScope::LuaRunScope(const LuaRunContext &context) : m_previous(currentRun) {
    currentRun = &context;
}

LuaRunScope::~LuaRunScope() {
    currentRun = m_previous;
}

// The result is valid only while a LuaRunScope is alive on this thread.
const LuaRunContext &LuaRunScope::current() {
    return *currentRun;
}

void LuaRegistAllFuncion(const LuaApi &api, lua_State *L) {
    // Each spelling becomes its own global bound to the same function; a closure with no upvalues
    // acts as a plain C function in Lua.
    for (const Global &global : FunctionTable) {
        api.lua_pushcclosure(L, global.function, 0);
        api.lua_setfield(L, LUA_GLOBALSINDEX, global.name);
    }
}

void registerSelfValue(const LuaApi &api, lua_State *L) {
    api.lua_pushcclosure(L, entry<getSelfVal>, 0);
    api.lua_setfield(L, LUA_GLOBALSINDEX, SelfValueName);
}

QStringList luaGlobalNames() {
    // GetSelfVal comes first, then the table's names in table order, duplicate spellings included.
    QStringList names{QLatin1String(SelfValueName)};
    for (const Global &global : FunctionTable)
        names.append(QLatin1String(global.name));
    return names;
}

void stopRunWhenEnding(lua_State *L) {
    const LuaRunContext &run = LuaRunScope::current();
    // When the bridge is not stopping, this returns and the run goes on.
    if (!run.bridge.stopping())
        return;
    static const char Ending[] = "the program is ending";
    run.api.lua_pushlstring(L, Ending, sizeof Ending - 1);
    // lua_error longjmps out and never returns, and the message pushed above becomes the run's
    // error object.
    run.api.lua_error(L);
}
