// The owner of the main player's window objects, a member of the global provider for the whole run. Entity
// subsystems, message handlers, pages and windows reach a window through its getters; windows load their
// layouts through its layout cache. It runs the interface's early start-up, the load of the in-game layouts
// (createAllUI), the initialisation of the windows needed on entering the world (initAllUI), the per-frame
// step and the release.
//
// Only the window classes built so far are members; the lists of createAllUI, initAllUI and release name every
// window in its fixed order, and a window that is not built yet is skipped where it stands.
#pragma once

#include "game/chatui/CMousePickUpPanel.h"
#include "game/mainpanel/MessageBoxMgr.h"
#include "game/panels/CEditBoxMgr.h"
#include "game/panels/LoadingUI.h"
#include "game/tradehelp/UISound.h"

#include "tavik/CriticalSection.h"

#include <map>
#include <string>
#include <vector>

class MainPlayerProvider
{
public:
    MainPlayerProvider();

    CEditBoxMgr* getEditBoxMgr() { return &editBoxMgr_; }
    LoadingUI* getLoadingUI() { return &loadingUI_; }
    MessageBoxMgr* getMessageBoxMgr() { return &messageBoxMgr_; }
    CMousePickUpPanel* getMousePickUpPanel() { return &mousePickUpPanel_; }
    UISound* getUISound() { return &uiSound_; }
    Tavik::CCriticalSection* getMutex() { return &mutex_; }
    const std::vector<std::string>& getKeepVisibleWindowNames() const { return keepVisible_; }

    // The early start-up step of the global provider's init.
    void init();
    // Loads the 113 in-game layouts into the cache while the loading window counts them (193 steps in all),
    // then tells the character-select page that they are loaded. A layout that fails to load is logged and
    // skipped. Always true.
    bool createAllUI();
    // Initialises the windows needed on entering the world, in their fixed order. Always true.
    bool initAllUI();
    void release();

    // The cached root of a layout file, else (with loadIfMissing) the layout loaded and cached; null when it
    // cannot be loaded (logged).
    std::string loadLayout(const std::string& file, bool loadIfMissing);
    // The first cached name (in key order) whose root is the window; empty when none.
    std::string getLayoutName(const std::string& rootWindow) const;
    bool isLayoutCached(const std::string& file) const { return layoutCache_.count(file) != 0; }

    // The layouts of createAllUI, in load order.
    static const std::vector<const char*>& inGameLayouts();
    // The windows initAllUI and release visit, in their orders.
    static const std::vector<const char*>& initOrder();
    static const std::vector<const char*>& releaseOrder();

private:
    // Runs a member's init (or release) by its class name; false when that window is not built yet.
    bool initMember(const std::string& name);
    bool releaseMember(const std::string& name);

    CEditBoxMgr editBoxMgr_;
    LoadingUI loadingUI_;
    MessageBoxMgr messageBoxMgr_;
    CMousePickUpPanel mousePickUpPanel_;
    UISound uiSound_;
    std::vector<std::string> keepVisible_;
    Tavik::CCriticalSection mutex_;
    // layout file name -> name of its root window
    std::map<std::string, std::string> layoutCache_;
};
