// The client's one global object, reached through global(): it owns the managers and facades of the client
// core, keeps the values the pages and message handlers share, holds the receive queue in which received
// packets wait for the main loop's network pump, and hands all of it out through its accessors. Its start-up
// sequence brings the client up in a fixed order; its release takes it down again; its worker thread plans
// the main player's walking paths.
//
// Members that belong to subsystems not built yet are not here; their start-up steps stand in for them (see
// StartupStandIns.inc) and their getters come with them.
#pragma once

#include "game/core/LauncherLoginRecord.h"
#include "game/entity/EntityCreator.h"
#include "game/entity/EntityFactory.h"
#include "game/msghandler/MsgHandlers.h"
#include "game/net/ClientSocket.h"
#include "game/page/PageManager.h"
#include "game/scene/GameScene.h"
#include "game/ui/MainPlayerProvider.h"
#include "game/ui/UiMainProc.h"
#include "game/world/GameVc.h"
#include "game/world/GameWorld3d.h"

#include "tavik/ClientMsgServer.h"
#include "tavik/CriticalSection.h"
#include "tavik/EventServer.h"
#include "tavik/MsgServer.h"
#include "tavik/String.h"
#include "tavik/TimeAxis.h"

#include "plat/types.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

class CMapManager;
class Entity;
class IConfigFileMgr;
class IEffectManager;
class IWarCfgMgr;
class ItemManager;
class MapCfg;

// One received packet waiting in the receive queue.
struct PacketEntry
{
    char* buffer = nullptr;
    int32_t length = 0;
};

class GlobalProvider
{
public:
    // The pooled receive buffers' size, and how many the pool makes on first use.
    static constexpr size_t kPacketBufferSize = 4096;
    static constexpr int kPacketPoolStart = 200;

    GlobalProvider();
    ~GlobalProvider();
    GlobalProvider(const GlobalProvider&) = delete;
    GlobalProvider& operator=(const GlobalProvider&) = delete;

    // The start-up sequence: true when every step succeeded and the provider runs.
    bool init(plat::HWND mainWindow);
    // Stops the provider and releases what the start-up made, in a fixed order.
    void release();
    bool isRunning() const { return running_.load(std::memory_order_acquire); }
    bool isStopped() const { return !isRunning(); }

    // Start-up settings: the command line (the record file's name when the launcher gives one) and the
    // server's address and the login blocks. False makes the program end with -1.
    void parseCommandLine(const char* commandLine) { commandLine_ = commandLine ? commandLine : ""; }
    bool loadServerConfig();
    LauncherLoginRecord& getLauncherLoginRecord() { return launcherRecord_; }
    Tavik::String getZoneName() const { return zoneName_; }
    int getClientType() const { return clientType_; }
    // The publisher's identity-verification page ([Links] IdentityVerify of config/Game.ini).
    Tavik::String getIdentityVerifyUrl() const { return identityVerifyUrl_; }

    // The start-up step of the map table: the weather names first (the map table turns its weather names into
    // codes), then "GameConfig/csv/map.csv".
    bool initMapCfg();
    // The start-up step of the configuration manager: made through its factory (false when that gives none),
    // then loaded once with create(); false when the load fails. Writes no line of its own.
    bool initConfigFileMgr();
    // The start-up step after a successful configuration load: the single tables of the quiz, Zlqj, the online
    // check, the dungeon actions, titles and title effects, houses, furniture making, the exam and the
    // workshop, each through its instance, in this order. Their outcomes are not looked at: a missing file is
    // logged and leaves its table empty.
    void initSingleTables();

    // The main window: handed to the 3D world (false when it refuses it), then kept by init.
    bool setMainWindow(plat::HWND window);
    plat::HWND getMainWindow() const { return mainWindow_; }
    int getClientWidth() const { return uiMainProc_.getClientWidth(); }
    int getClientHeight() const { return uiMainProc_.getClientHeight(); }

    // By-value members.
    GameWorld3d* getGameWorld3d() { return &gameWorld_; }
    CGameVc* getGameVc() { return &gameVc_; }
    CUiMainProc* getUiMainProc() { return &uiMainProc_; }
    MainPlayerProvider* getMainPlayerProvider() { return &mainPlayerProvider_; }
    GameScene* getGameScene() { return &gameScene_; }
    ClientSocket* getClientSocket() { return &clientSocket_; }
    Tavik::ClientMsgServer* getMsgServer() { return &msgServer_; }
    Tavik::MsgServer* getMsgHandlerTable() { return &handlerTable_; }
    PageManager* getPageManager() { return &pageManager_; }
    EntityFactory* getEntityFactory() { return &entityFactory_; }
    EntityCreator* getEntityCreator() { return &entityCreator_; }
    Tavik::EventServer* getEventServer() { return &eventServer_; }
    MapCfg* getMapCfg() const { return mapCfg_.get(); }
    // Made with the provider and alive as long as it.
    ItemManager* getItemManager() const { return itemManager_.get(); }

    // Members made by init: null before and, where release frees them, after.
    Tavik::ITimeAxis* getTimeAxis() const { return timeAxis_.get(); }
    IConfigFileMgr* getConfigFileMgr() const { return configFileMgr_; }
    CMapManager* getMapManager() const { return mapManager_; }
    IEffectManager* getEffectManager() const { return effectManager_; }
    // The activity tables, made and loaded by the activity step; null again after release.
    IWarCfgMgr* getWarCfgMgr() const { return warCfgMgr_; }

    // The main player (null until the game is entered) and the values read from it.
    Entity* getMainPlayer() const { return mainPlayer_; }
    // Stores the main player and restarts the server-time base.
    void setMainPlayer(Entity* entity);
    int32_t getMainPlayerId() const;
    int64_t getMainPlayerRoleId() const;
    // The main player's property 195 plus the seconds since the base was restarted; 0 without a main player.
    int32_t getServerTime() const;
    void resyncServerTime();
    int64_t& getLastMoveTime() { return lastMoveTime_; }

    // The selected entity: the stored handle while its entity exists, else 0.
    void setSelectedEntity(uint32_t handle);
    uint32_t getSelectedEntity() const;

    // The receive queue. Every operation below expects the caller to hold the queue lock.
    void lockPacketQueue() { queueLock_.lock(); }
    void unlockPacketQueue() { queueLock_.unlock(); }
    void pushPacket(char* buffer, int32_t length) { packetQueue_.push_back(PacketEntry{buffer, length}); }
    bool popPacket(PacketEntry& out);
    size_t getPacketCount() const { return packetQueue_.size(); }
    std::deque<PacketEntry>& getPacketQueue() { return packetQueue_; }
    // A 4096-byte buffer from the pool (200 made on first use, a new one when it is empty).
    char* allocPacketBuffer();
    // A buffer of its own for a payload longer than the pooled size; freePacketBuffer frees it.
    char* allocLargePacketBuffer(size_t size);
    void freePacketBuffer(char* buffer);
    size_t getFreePacketBufferCount() const { return freeBuffers_.size(); }

    // The one pending path request, exchanged under its own lock between the main thread and the worker.
    void requestPath(const PathRequest& request);
    bool takePathRequest(PathRequest& out);

    // Values the pages and message handlers share.
    int getLineChangeState() const { return lineChangeState_; }
    void setLineChangeState(int state) { lineChangeState_ = state; }
    // Three words naming the target line; the first 10 bytes are the transfer ticket sent back to the server.
    int32_t* getLineChangeTarget() { return lineChangeTarget_; }
    bool isAutoSelMainPlayer() const { return autoSelMainPlayer_; }
    void setAutoSelMainPlayer(bool on) { autoSelMainPlayer_ = on; }
    int& getServerKind() { return serverKind_; }
    void setServerKind(int kind) { serverKind_ = kind; }
    Tavik::String getServerName() const { return serverName_; }
    void setServerName(const char* name) { serverName_ = name; }
    Tavik::String getServerTag() const { return serverTag_; }
    void setServerTag(const char* tag) { serverTag_ = tag; }
    int getCurrentLineId() const { return currentLineId_; }
    void setCurrentLineId(int id) { currentLineId_ = id; }
    Tavik::String getCurrentLineName() const { return currentLineName_; }
    void setCurrentLineName(const char* name) { currentLineName_ = name; }
    Tavik::String getSelectionText() const { return selectionText_; }
    void setSelectionText(const char* text) { selectionText_ = text; }
    int16_t getServerValue() const { return serverValue_; }
    void setServerValue(int16_t value) { serverValue_ = value; }
    // 16 bytes, "127.0.0.1" until the login server reports the client's address.
    const char* getClientAddress() const { return clientAddress_; }
    void setClientAddress(const char* address16);
    // 20 bytes, "ff-ee-ff-cc" until an adapter is found.
    const char* getMacAddress() const { return macAddress_; }
    void setMacAddress(const char* mac20);
    uint8_t getLoginReplyFlag() const { return loginReplyFlag_; }
    void setLoginReplyFlag(uint8_t flag) { loginReplyFlag_ = flag; }
    bool isEnterGameBlocked() const { return enterGameBlocked_; }
    void setEnterGameBlocked(bool blocked) { enterGameBlocked_ = blocked; }
    Tavik::String getEnterGameBlockedText() const { return enterGameBlockedText_; }
    void setEnterGameBlockedText(const char* text) { enterGameBlockedText_ = text; }
    int getServerLevel() const { return serverLevel_; }
    void setServerLevel(int level) { serverLevel_ = level; }
    int getServerLevelNext() const { return serverLevelNext_; }
    void setServerLevelNext(int level) { serverLevelNext_ = level; }
    Tavik::String getServerLevelTime() const { return serverLevelTime_; }
    void setServerLevelTime(const char* text) { serverLevelTime_ = text; }
    void toggleFightMsg() { fightMsg_ = !fightMsg_; }
    bool isFightMsgOn() const;
    Tavik::String getAccountName() const { return accountName_; }
    void setAccountName(const char* name) { accountName_ = name; }
    LoginFlow& getLoginFlow() { return loginFlow_; }
    int getLoginFlowStage() const { return loginFlow_.stage; }
    bool isWatchingReplay() const { return watchingReplay_; }
    void setWatchingReplay(bool on) { watchingReplay_ = on; }

    // Small services.
    // True for a null or empty text and for a text with a control character, a space or one of
    // " $ & ' < > [ ] _ DEL among its bytes below 0x80.
    static bool hasForbiddenChar(const char* text, int length);
    // The chat text with "@<digits>" emote codes turned into GUI Html (an unknown emote becomes "!").
    Tavik::String formatChatEmotes(const char* text) const;
    static Tavik::String getAttributeName(int key);
    static bool hasExtendedHandle(uint32_t handle) { return (handle >> 20) > 255; }
    // The first entity of the scene of kind 2 or 6 whose property 157 equals the value; 0 when none.
    uint32_t findNpcByProp157(int value) const;
    bool filterWindowMessage(plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM) const { return false; }

    // Dates and the day cycle, in local time.
    static int getDaysInMonth(int year, int month);
    // Whole weeks from the earlier to the later time, both moved back to 00:00 local time of their weeks'
    // Monday; -1 when either time is below 1.
    static int getWeekDiff(int64_t a, int64_t b);
    static int getWeekOfMonth(int64_t time);
    // The local time given, converted as mktime converts it (the daylight-saving choice left to mktime).
    static int64_t makeTime(int year, int month, int day, int hour, int minute, int second);
    static int getDayDiff(int64_t a, int64_t b, bool flag);
    // 0..11 from the server time's minutes and seconds; 12 without a main player.
    int getGameHour() const;
    bool isNight() const;
    int64_t getNewServerStartTime() const;
    int getServerOpenDay() const;
    int64_t getServerDayStart(int day) const;

    // The network adapter's MAC address text (run once near the end of the start-up).
    void findMacAddress();

    // Refreshes what the path worker may know of the main player (main thread, every frame): its id and its
    // scene id. The worker reads only these and the requests, never the entity itself.
    void refreshWorkerView();

    // The path worker's pass, for tests: plans the pending request when a main player exists, true when it
    // queued a path packet.
    bool runPathWorkerPass() { return planOnePath(); }

private:
    friend class GlobalProviderTest;

    // Start-up steps (GlobalProviderInit.cpp).
    bool registerCoreCreators();
    // The path worker's body, and one pass of it (GlobalProviderRelease.cpp): false when it found nothing
    // to do.
    void pathWorker();
    bool planOnePath();

    // The receive buffers' hidden size word, in front of the bytes handed out.
    static char* newPacketBuffer(size_t size);
    static void deletePacketBuffer(char* buffer);

    GameWorld3d gameWorld_;
    CGameVc gameVc_;
    CUiMainProc uiMainProc_;
    MainPlayerProvider mainPlayerProvider_;
    Entity* mainPlayer_ = nullptr;
    GameScene gameScene_;
    ClientSocket clientSocket_;
    Tavik::ClientMsgServer msgServer_;
    Tavik::MsgServer handlerTable_;
    PageManager pageManager_;
    EntityCreator entityCreator_;
    EntityFactory entityFactory_;
    Tavik::EventServer eventServer_;
    std::unique_ptr<MapCfg> mapCfg_;
    std::atomic<bool> running_{false};
    Tavik::String commandLine_;
    plat::HWND mainWindow_ = nullptr;
    uint32_t selectedEntity_ = 0;

    std::unique_ptr<Tavik::ITimeAxis> timeAxis_;
    IConfigFileMgr* configFileMgr_ = nullptr;
    CMapManager* mapManager_ = nullptr;
    IEffectManager* effectManager_ = nullptr;
    IWarCfgMgr* warCfgMgr_ = nullptr;
    std::vector<MsgHandlerPtr> msgHandlers_;

    std::deque<PacketEntry> packetQueue_;
    Tavik::CCriticalSection queueLock_;
    std::deque<char*> freeBuffers_;
    bool bufferPoolMade_ = false;

    Tavik::CCriticalSection pathLock_;
    std::vector<PathRequest> pathRequests_;
    std::thread worker_;
    std::atomic<bool> stopWorker_{false};
    std::atomic<int32_t> workerPlayerId_{0};
    std::atomic<int32_t> workerPlayerScene_{0};

    int lineChangeState_ = 0;
    int32_t lineChangeTarget_[3] = {};
    LauncherLoginRecord launcherRecord_;
    bool autoSelMainPlayer_ = false;
    int serverKind_ = 0;
    uint32_t serverTimeBase_ = 0;
    int64_t lastMoveTime_ = 0;
    Tavik::String zoneName_{"内部测试"};
    Tavik::String serverName_;
    Tavik::String serverTag_;
    int currentLineId_ = 0;
    Tavik::String currentLineName_;
    Tavik::String selectionText_;
    int16_t serverValue_ = 0;
    char clientAddress_[16] = "127.0.0.1";
    char macAddress_[20] = "ff-ee-ff-cc";
    uint8_t loginReplyFlag_ = 1;
    int clientType_ = 0;
    Tavik::String identityVerifyUrl_;
    bool enterGameBlocked_ = false;
    Tavik::String enterGameBlockedText_;
    int serverLevel_ = 0;
    int serverLevelNext_ = 0;
    Tavik::String serverLevelTime_;
    bool fightMsg_ = false;
    Tavik::String accountName_;
    LoginFlow loginFlow_;
    bool watchingReplay_ = false;
    std::unique_ptr<ItemManager> itemManager_;
};

GlobalProvider* global();

// The entity of a handle, or null, through the entity handle table.
Entity* getEntityByHandle(uint32_t handle);
// Whether the current scene's grid cell is blocked; a cell outside the grid counts as blocked.
bool isSceneCellBlocked(int x, int y);
