// The client's one global object, reached through global(): it owns the managers and hands them out. So far it
// holds what the configuration tables need: the map table, the configuration manager and the item manager, with
// the start-up steps that make and load them and the tables loaded after them.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <memory>

class IConfigFileMgr;
class ItemManager;
class MapCfg;

class GlobalProvider
{
public:
    GlobalProvider();
    ~GlobalProvider();
    GlobalProvider(const GlobalProvider&) = delete;
    GlobalProvider& operator=(const GlobalProvider&) = delete;

    // Null until initConfigFileMgr has made it; never released.
    IConfigFileMgr* getConfigFileMgr() const { return configFileMgr_; }
    MapCfg* getMapCfg() const { return mapCfg_.get(); }
    // Made with the provider and alive as long as it.
    ItemManager* getItemManager() const { return itemManager_.get(); }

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

    // The server the player is on; empty until the entity code stores the main player's server name.
    Tavik::String getServerName() const { return serverName_; }
    void setServerName(const char* name) { serverName_ = name; }
    // The server's current time in seconds: 0 while there is no main player (none exists in this build yet).
    int32_t getServerTime() const { return 0; }
    // The local time given, converted as mktime converts it (the daylight-saving choice left to mktime).
    static int64_t makeTime(int year, int month, int day, int hour, int minute, int second);
    // Whole weeks from the earlier to the later time, both moved back to 00:00 local time of their weeks'
    // Monday; -1 when either time is below 1.
    static int getWeekDiff(int64_t a, int64_t b);

private:
    IConfigFileMgr* configFileMgr_ = nullptr;
    std::unique_ptr<MapCfg> mapCfg_;
    std::unique_ptr<ItemManager> itemManager_;
    Tavik::String serverName_;
};

GlobalProvider* global();
