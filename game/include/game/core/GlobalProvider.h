// The client's one global object, reached through global(): it owns the managers and hands them out. So far it
// holds what the configuration tables need: the map table and the configuration manager, with the start-up
// steps that make and load them.
#pragma once

#include <memory>

class IConfigFileMgr;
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

    // The start-up step of the map table: "GameConfig/csv/map.csv".
    bool initMapCfg();
    // The start-up step of the configuration manager: made through its factory (false when that gives none),
    // then loaded once with create(); false when the load fails. Writes no line of its own.
    bool initConfigFileMgr();

private:
    IConfigFileMgr* configFileMgr_ = nullptr;
    std::unique_ptr<MapCfg> mapCfg_;
};

GlobalProvider* global();
