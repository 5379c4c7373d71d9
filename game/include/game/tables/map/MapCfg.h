// The map table ("GameConfig/csv/map.csv"), as far as the configuration tables need it: each map's id and
// the name of its server map folder, under which the biology templates and paths of the map lie.
#pragma once

#include "tavik/String.h"

#include <cstdint>
#include <unordered_map>

struct MapCfgRecord
{
    int32_t mapId = 0;          // column "Map"
    Tavik::String serverFolder; // column "服务器地图文件夹名字"
    Tavik::String navGrid;      // column "服务器导航网格名字"
    Tavik::String scene;        // column "客户端资源名称"
    Tavik::String nightScene;   // column "客户端夜晚资源名称"
    Tavik::String sceneEffect;  // column "场景特效"
    Tavik::String music;        // column "场景音乐"
};

class MapCfg
{
public:
    // Adds the rows of the table (a later row of a map replaces the earlier); false when it does not open.
    bool create(const char* path);
    const std::unordered_map<int32_t, MapCfgRecord>& getMaps() const { return maps_; }
    const MapCfgRecord* getMap(int32_t mapId) const
    {
        auto it = maps_.find(mapId);
        return it == maps_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<int32_t, MapCfgRecord> maps_;
};
