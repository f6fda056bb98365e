/*
 * A ScriptBridge test double that records each call a Lua script makes and answers with canned
 * values. Line-engine calls go to an embedded LineEngineRecordingHost, and the remaining calls
 * write to that host's call list and reply text through reference members, so a test reads one
 * ordered log. Flag results come from flagReply, text results from reply, and number results from
 * numberReply offset by an argument or a constant. GetDocumentPath and GetAccelerometer return
 * fields directly without logging, and the ending flag, settable from another thread, makes
 * stopping report true.
 */
#pragma once

#include "LineEngineRecordingHost.h"
#include "script/ScriptBridge.h"

#include <atomic>

// The recording host for everything a Lua script may reach: each call is
// noted as "Name(arg|arg|...)"; texts are answered with `reply`, flags with
// `flagReply`, numbers with `numberReply` plus what was asked for (so that
// GetPos's values can be told apart).
class RecordingBridge : public ScriptBridge {
public:
    LineEngineRecordingHost lineHost;
    // lineHost is declared first, so it exists when these references bind; writing through them
    // changes the host's own log and reply.
    QStringList &calls = lineHost.calls;
    QString &reply = lineHost.reply;
    bool flagReply = true;
    double numberReply = 0;
    QString documentPath = QStringLiteral("/project/");
    // Nine commas make ten empty fields, returned as given by GetAccelerometer.
    QString accelerometer = QStringLiteral(",,,,,,,,,");
    // Set from another thread: the program is ending.
    std::atomic<bool> ending{false};

    // lineHost is called first, so the call is logged even when flagReply is false; the result is
    // true only if both agree.
    bool UpdateUI(const QString &n, const QString &t, int a, int p) override {
        return lineHost.UpdateUI(n, t, a, p) && flagReply;
    }
    QString GetUIValue(const QString &n) override { return lineHost.GetUIValue(n); }
    void ShowInfoByMain(const QString &i, int s, bool d) override {
        lineHost.ShowInfoByMain(i, s, d);
    }
    bool SendSMS(const QString &n, const QString &m) override { return lineHost.SendSMS(n, m); }
    void CloseApp() override { lineHost.CloseApp(); }
    void LoadUI(const QString &u) override { lineHost.LoadUI(u); }
    void OpenURL(const QString &u) override { lineHost.OpenURL(u); }
    QString idSendTCP(const QString &h, const QString &p, const QString &d, int t) override {
        return lineHost.idSendTCP(h, p, d, t);
    }
    void idSendUDP(const QString &h, quint16 p, const QString &d, int t) override {
        lineHost.idSendUDP(h, p, d, t);
    }
    QString idHttpGet(const QString &u, int t) override { return lineHost.idHttpGet(u, t); }
    QString idHttpPost(const QString &u, const QString &f, int t) override {
        return lineHost.idHttpPost(u, f, t);
    }
    bool Sleep(int ms) override { return lineHost.Sleep(ms); }
    // A test can end a script either through ending or through the line host's own stopping state.
    bool stopping() const override { return ending || lineHost.stopping(); }

    void SetObjectVisible(const QString &n, bool v) override {
        note("SetObjectVisible", {n, b(v)});
    }
    bool GetObjectVisible(const QString &n) override { return flag("GetObjectVisible", {n}); }
    bool SetObjectEnabled(const QString &n, bool e) override {
        return flag("SetObjectEnabled", {n, b(e)});
    }
    bool CutImgByAngle(const QString &n, int a, bool r) override {
        return flag("CutImgByAngle", {n, i(a), b(r)});
    }
    bool ChangeObjZIdx(const QString &n, int z) override {
        return flag("ChangeObjZIdx", {n, i(z)});
    }
    int GetObjZIdx(const QString &n) override {
        note("GetObjZIdx", {n});
        // With numberReply 5 this returns 105, while GetPageTag and GetScreenOrient return 5.
        return int(numberReply) + 100;
    }
    bool ChangeRichRectAttr(const QString &n, int k, uint32_t v1, uint32_t v2, int v3,
                            uint32_t v4) override {
        // The uint32_t values go through u, so they log as unsigned decimals.
        return flag("ChangeRichRectAttr", {n, i(k), u(v1), u(v2), i(v3), u(v4)});
    }
    bool ChangeObjPositionWH(const QString &n, double x, double y, double w, double h,
                             int what) override {
        return flag("ChangeObjPositionWH", {n, d(x), d(y), d(w), d(h), i(what)});
    }
    double GetObjPositionWH(const QString &n, int what) override {
        note("GetObjPositionWH", {n, i(what)});
        // With numberReply 10, asking for 2 yields 12 and asking for 3 yields 13.
        return numberReply + what;
    }
    bool ChangeOBJscal(const QString &n, double x, double y) override {
        return flag("ChangeOBJscal", {n, d(x), d(y)});
    }
    bool ChangeOBJFront(const QString &n, bool f) override {
        return flag("ChangeOBJFront", {n, b(f)});
    }
    bool ChangeObjRotationAngle(const QString &n, double a) override {
        return flag("ChangeObjRotationAngle", {n, d(a)});
    }
    bool ImgChangeURL(const QString &n, const QString &f) override {
        return flag("ImgChangeURL", {n, f});
    }
    bool LoadIMGFromHttp(const QString &n, const QString &url, int t) override {
        return flag("LoadIMGFromHttp", {n, url, i(t)});
    }
    QString Style_CloneIMG(const QString &n) override { return text("Style_CloneIMG", {n}); }
    QString Style_NewIMG(const QString &url, double x, double y) override {
        return text("Style_NewIMG", {url, d(x), d(y)});
    }
    bool Style_FreeIMG(const QString &n) override { return flag("Style_FreeIMG", {n}); }
    bool SetUserTimerInterval(const QString &n, int t) override {
        return flag("SetUserTimerInterval", {n, i(t)});
    }
    QString GetXMLValueByID(int id, const QString &a) override {
        return text("GetXMLValueByID", {i(id), a});
    }
    bool FileExists(const QString &n) override { return flag("FileExists", {n}); }
    void SetSoundClick(bool on) override { note("SetSoundClick", {b(on)}); }
    int GetPageTag() override {
        note("GetPageTag", {});
        return int(numberReply);
    }
    double GetScreenInfo(int what) override {
        note("GetScreenInfo", {i(what)});
        // Same scheme: with numberReply 0, GetScreenInfo(1) returns 1.
        return numberReply + what;
    }
    int GetScreenOrient() override {
        note("GetScreenOrient", {});
        return int(numberReply);
    }
    void SetScreenOrient(bool l, bool inv) override { note("SetScreenOrient", {b(l), b(inv)}); }
    bool ChangeUIAngle(int a) override { return flag("ChangeUIAngle", {i(a)}); }
    // Returned as is, without a log entry, like GetAccelerometer.
    QString GetDocumentPath() override { return documentPath; }
    void SetKV(const QString &k, const QString &v) override { note("SetKV", {k, v}); }
    QString GetKV(const QString &k) override { return text("GetKV", {k}); }
    QString SaveKVto(const QString &n) override { return text("SaveKVto", {n}); }
    QString LoadKVFrom(const QString &n) override { return text("LoadKVFrom", {n}); }
    void PlayAudio(const QString &p) override { note("PlayAudio", {p}); }
    bool TTS_Speakit(const QString &m, bool busy) override {
        return flag("TTS_Speakit", {m, b(busy)});
    }
    QString GetAccelerometer() override { return accelerometer; }
    void SetFlashlight(bool on) override { note("SetFlashlight", {b(on)}); }
    bool Com_Open(const QString &p, int baud) override { return flag("Com_Open", {p, i(baud)}); }
    void Com_Send(const QString &t) override { note("Com_Send", {t}); }
    void Com_SendHEX(const QString &t) override { note("Com_SendHEX", {t}); }
    void Com_close() override { note("Com_close", {}); }
    bool CallRemoteTask(const QString &t) override { return flag("CallRemoteTask", {t}); }
    void RunScriptCode(const QString &c, const QString &p) override {
        note("RunScriptCode", {c, p});
    }

private:
    // Booleans log as the words true and false.
    static QString b(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
    static QString i(qint64 v) { return QString::number(v); }
    static QString u(uint32_t v) { return QString::number(v); }
    // QString::number uses the 'g' format with six significant digits by default: 0.5 logs as 0.5,
    // 1234567.0 as 1.23457e+06.
    static QString d(double v) { return QString::number(v); }
    // With name ChangeObjZIdx and args {btn, 3} this appends ChangeObjZIdx(btn|3); with no args it
    // appends GetPageTag().
    void note(const char *name, const QStringList &args) {
        calls.append(QLatin1String(name) + QLatin1Char('(') + args.join(QLatin1Char('|')) +
                     QLatin1Char(')'));
    }
    // Logs the call and answers with flagReply, read at call time so a test can change it between
    // calls.
    bool flag(const char *name, const QStringList &args) {
        note(name, args);
        return flagReply;
    }
    // Likewise for text results, answered with reply, which is the line host's own reply text.
    QString text(const char *name, const QStringList &args) {
        note(name, args);
        return reply;
    }
};
