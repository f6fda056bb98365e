#pragma once

#include "ScriptHost.h"

#include <cstdint>

// Everything else a Lua script may do: the page's objects, the window, the
// key-value store and the devices. Page, window, store and device calls are
// carried to the main thread and waited for, like the host's page calls.
class ScriptBridge : public ScriptHost {
public:
    // Objects of the shown page; a name that matches none gives false, 0 or
    // empty text.
    virtual void SetObjectVisible(const QString &name, bool visible) = 0;
    virtual bool GetObjectVisible(const QString &name) = 0;
    virtual bool SetObjectEnabled(const QString &name, bool enabled) = 0;
    virtual bool CutImgByAngle(const QString &name, int angle, bool reload) = 0;
    virtual bool ChangeObjZIdx(const QString &name, int zIndex) = 0;
    virtual int GetObjZIdx(const QString &name) = 0;
    virtual bool ChangeRichRectAttr(const QString &name, int kind, uint32_t val1, uint32_t val2,
                                    int val3, uint32_t val4) = 0;
    // `what` chooses the values that change or the one value read.
    virtual bool ChangeObjPositionWH(const QString &name, double x, double y, double w, double h,
                                     int what) = 0;
    virtual double GetObjPositionWH(const QString &name, int what) = 0;
    virtual bool ChangeOBJscal(const QString &name, double x, double y) = 0;
    virtual bool ChangeOBJFront(const QString &name, bool front) = 0;
    virtual bool ChangeObjRotationAngle(const QString &name, double degrees) = 0;
    // A picture file of the project's "res" folder.
    virtual bool ImgChangeURL(const QString &name, const QString &fileName) = 0;
    // Downloads on the calling worker, then shows the picture.
    virtual bool LoadIMGFromHttp(const QString &name, const QString &url, int timeoutMs) = 0;
    // Script-made pictures: the new object's name, or empty.
    virtual QString Style_CloneIMG(const QString &sourceName) = 0;
    virtual QString Style_NewIMG(const QString &url, double x, double y) = 0;
    virtual bool Style_FreeIMG(const QString &name) = 0;
    virtual bool SetUserTimerInterval(const QString &timerName, int ticks) = 0;
    // An attribute of the element with that XML id in the shown page's file.
    virtual QString GetXMLValueByID(int xmlId, const QString &attribute) = 0;
    virtual bool FileExists(const QString &projectFileName) = 0;
    virtual void SetSoundClick(bool on) = 0;

    // The window and the screen.
    virtual int GetPageTag() = 0;
    // 1 screen width, 2 screen height, 3 the screen's scale; else 0.
    virtual double GetScreenInfo(int what) = 0;
    virtual int GetScreenOrient() = 0;
    virtual void SetScreenOrient(bool landscape, bool inverted) = 0;
    virtual bool ChangeUIAngle(int degrees) = 0;
    // The project folder with its delimiter: where modules and data live.
    virtual QString GetDocumentPath() = 0;

    // The key-value store and its files beside the executable.
    virtual void SetKV(const QString &key, const QString &value) = 0;
    virtual QString GetKV(const QString &key) = 0;
    // "OK" whatever happens to the file.
    virtual QString SaveKVto(const QString &name) = 0;
    // "OK", or "fail" when there is no such file.
    virtual QString LoadKVFrom(const QString &name) = 0;

    // Devices; each fails quietly on a machine without it.
    virtual void PlayAudio(const QString &path) = 0;
    virtual bool TTS_Speakit(const QString &message, bool interrupt) = 0;
    virtual QString GetAccelerometer() = 0;
    virtual void SetFlashlight(bool on) = 0;
    virtual bool Com_Open(const QString &port, int baudRate) = 0;
    virtual void Com_Send(const QString &text) = 0;
    virtual void Com_SendHEX(const QString &hexText) = 0;
    virtual void Com_close() = 0;

    // A task for the controller, sent by the connection mode.
    virtual bool CallRemoteTask(const QString &task) = 0;
    // Line-language code, run at once on the calling worker.
    virtual void RunScriptCode(const QString &code, const QString &para) = 0;
};
