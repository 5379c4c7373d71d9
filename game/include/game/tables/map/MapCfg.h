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
};

class MapCfg
{
public:
    // Adds the rows of the table (a later row of a map replaces the earlier); false when it does not open.
    bool create(const char* path);
    const std::unordered_map<int32_t, MapCfgRecord>& getMaps() const { return maps_; }

private:
    std::unordered_map<int32_t, MapCfgRecord> maps_;
};
