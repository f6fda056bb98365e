#pragma once

#include "net/SerialLine.h"
#include "script/ScriptBridge.h"

#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <type_traits>

class KeyValueStore;
class PageRuntime;
class QObject;
class ScriptPage;

// What scripts on workers reach of the program, for both script languages:
// page, window and device calls run on the main thread (the thread of
// `mainThread`) while the worker waits, at once when already there; network
// requests, waits and the thread-safe key-value store stay on the worker.
// Once the program ends, nothing more reaches the main thread and every
// Sleep returns.
class UiBridge : public ScriptBridge {
public:
    // Key-value files go to `appFolder` (with its delimiter).
    UiBridge(ScriptPage &window, PageRuntime &page, KeyValueStore &keyValues, QObject &mainThread,
             const QString &appFolder);

    // The project folder scripts see, with its delimiter.
    void setDocumentPath(const QString &uiStoredRootPath);

    bool UpdateUI(const QString &objname, const QString &txt, int alpha, int percent) override;
    QString GetUIValue(const QString &objname) override;
    void ShowInfoByMain(const QString &info, int timeoutSeconds, bool dialog) override;
    bool SendSMS(const QString &number, const QString &message) override;
    void CloseApp() override;
    void LoadUI(const QString &url) override;
    void OpenURL(const QString &url) override;

    QString idSendTCP(const QString &host, const QString &port, const QString &data,
                      int timeoutMs) override;
    void idSendUDP(const QString &host, quint16 port, const QString &data, int timeoutMs) override;
    QString idHttpGet(const QString &url, int timeoutMs) override;
    QString idHttpPost(const QString &url, const QString &postDataFile, int timeoutMs) override;

    bool Sleep(int ms) override;
    bool stopping() const override { return m_stopping; }

    void SetObjectVisible(const QString &name, bool visible) override;
    bool GetObjectVisible(const QString &name) override;
    bool SetObjectEnabled(const QString &name, bool enabled) override;
    bool CutImgByAngle(const QString &name, int angle, bool reload) override;
    bool ChangeObjZIdx(const QString &name, int zIndex) override;
    int GetObjZIdx(const QString &name) override;
    bool ChangeRichRectAttr(const QString &name, int kind, uint32_t val1, uint32_t val2, int val3,
                            uint32_t val4) override;
    bool ChangeObjPositionWH(const QString &name, double x, double y, double w, double h,
                             int what) override;
    double GetObjPositionWH(const QString &name, int what) override;
    bool ChangeOBJscal(const QString &name, double x, double y) override;
    bool ChangeOBJFront(const QString &name, bool front) override;
    bool ChangeObjRotationAngle(const QString &name, double degrees) override;
    bool ImgChangeURL(const QString &name, const QString &fileName) override;
    bool LoadIMGFromHttp(const QString &name, const QString &url, int timeoutMs) override;
    QString Style_CloneIMG(const QString &sourceName) override;
    QString Style_NewIMG(const QString &url, double x, double y) override;
    bool Style_FreeIMG(const QString &name) override;
    bool SetUserTimerInterval(const QString &timerName, int ticks) override;
    QString GetXMLValueByID(int xmlId, const QString &attribute) override;
    bool FileExists(const QString &projectFileName) override;
    void SetSoundClick(bool on) override;

    int GetPageTag() override;
    double GetScreenInfo(int what) override;
    int GetScreenOrient() override;
    void SetScreenOrient(bool landscape, bool inverted) override;
    bool ChangeUIAngle(int degrees) override;
    QString GetDocumentPath() override;

    void SetKV(const QString &key, const QString &value) override;
    QString GetKV(const QString &key) override;
    QString SaveKVto(const QString &name) override;
    QString LoadKVFrom(const QString &name) override;

    void PlayAudio(const QString &path) override;
    bool TTS_Speakit(const QString &message, bool interrupt) override;
    QString GetAccelerometer() override;
    void SetFlashlight(bool on) override;
    bool Com_Open(const QString &port, int baudRate) override;
    void Com_Send(const QString &text) override;
    void Com_SendHEX(const QString &hexText) override;
    void Com_close() override;

    bool CallRemoteTask(const QString &task) override;
    void RunScriptCode(const QString &code, const QString &para) override;

    // The program is ending: wakes every sleeping script.
    void stop();

private:
    // Runs `work` on the main thread and waits; false when the program is ending.
    bool runOnMain(const std::function<void()> &work);
    // Shows a message box and waits until it is closed or the program ends.
    void showMessageBoxAndWait(const QString &info);
    // The same for work with a result: a default value when it did not run.
    template <class Work> auto onMain(Work work) -> decltype(work()) {
        using Result = decltype(work());
        if constexpr (std::is_void_v<Result>) {
            runOnMain(work);
        } else {
            Result result{};
            runOnMain([&] { result = work(); });
            return result;
        }
    }

    ScriptPage &m_window;
    PageRuntime &m_page;
    KeyValueStore &m_keyValues;
    QObject &m_mainThread;
    const QString m_appFolder;
    SerialLine m_serial;
    mutable QMutex m_documentPathLock;
    QString m_documentPath;
    std::atomic<bool> m_stopping{false};
    // Guards the waits of sleeping scripts and of scripts waiting for a
    // message box to close.
    QMutex m_sleepLock;
    QWaitCondition m_wakeSleepers;
};
