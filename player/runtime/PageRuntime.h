#pragma once

#include "ActionDispatcher.h"
#include "AudioPlayer.h"
#include "ObjectOperations.h"
#include "PageClock.h"
#include "PageLoader.h"
#include "PageSwitcher.h"
#include "Speech.h"
#include "StyleImages.h"
#include "SystemChange.h"
#include "Torch.h"
#include "TouchInput.h"

#include <QObject>

class KeyValueStore;
class WorkAreaItem;

// The shown page and everything that acts on it: the loader, the touch
// handling, the dispatcher every action ends in, the operations on named
// objects, the script-made pictures and the page clock, wired together.
class PageRuntime : public QObject {
    Q_OBJECT
public:
    PageRuntime(WorkAreaItem *MainWorkArea, KeyValueStore &Lua_KeyValues,
                QObject *parent = nullptr);

    void setProjectRoot(const QString &uiStoredRootPath);
    void setLinkState(const ActionDispatcher::LinkState &state);

    PageLoader &pages() { return m_pages; }
    // Every page load goes through here.
    PageSwitcher &switcher() { return m_switcher; }
    ActionDispatcher &dispatcher() { return m_dispatcher; }
    ObjectOperations &operations() { return m_operations; }
    StyleImages &styles() { return m_styles; }
    PageClock &clock() { return m_clock; }
    TouchInput &touch() { return m_touch; }
    Speech &speech() { return m_speech; }
    AudioPlayer &audio() { return m_audio; }
    Torch &torch() { return m_torch; }
    const SystemChange &systemChange() const { return m_systemChange; }

private:
    void showLinkStatusObject();

    SystemChange m_systemChange;
    PageLoader m_pages;
    PageSwitcher m_switcher;
    ActionDispatcher m_dispatcher;
    ObjectOperations m_operations;
    StyleImages m_styles;
    PageClock m_clock;
    TouchInput m_touch;
    AudioPlayer m_audio;
    Speech m_speech;
    Torch m_torch;
    std::function<bool()> m_isLinkConnected;
};
