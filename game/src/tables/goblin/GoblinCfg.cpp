#include "tables/goblin/GoblinCfg.h"

#include "game/core/GlobalProvider.h"
#include "game/tables/map/MapCfg.h"

#include "tables/Lookup.h"
#include "tables/TableOpen.h"
#include "tables/TablePieces.h"

using Tavik::String;
using namespace tables;

namespace
{

constexpr const char* kSourceFile = "Common/Goblin/GoblinCfg";

struct MapName
{
    int32_t mapId;
    const char* name;
};

const MapName kMapNames[] = {
    {138, "秋枫岭"}, {140, "南郊"},   {142, "南海湾"},   {145, "大漠边关"},     {146, "西郊"},
    {149, "隐雾山"}, {150, "封魔洞"}, {151, "昆仑雪域"}, {152, "黑暗神殿一层"}, {157, "海底迷宫三层"},
};

// Items "a:b" of a cell cut at "#"; an item of another shape is dropped.
std::vector<std::array<int32_t, 2>> colonPairs(const String& text)
{
    return intEntries<2>(text, "#", ":");
}

} // namespace

const GoblinCfgRecord* GoblinCfg::getGoblinCfg(int32_t mapId) const
{
    return findIn(records_, mapId);
}

const GoblinMapEntries* GoblinCfg::getKindOneEntries(int32_t mapId) const
{
    return findIn(kindOne_, mapId);
}

const GoblinMapEntries* GoblinCfg::getKindTwoEntries(int32_t mapId) const
{
    return findIn(kindTwo_, mapId);
}

String GoblinCfg::getMapName(int32_t mapId) const
{
    for (const MapName& m : kMapNames)
        if (m.mapId == mapId)
            return m.name;
    return String();
}

bool GoblinCfg::create()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/Goblin/Goblin.csv", kSourceFile, __LINE__,
                   "GoblinCfg::create GameConfig/csv/Goblin/Goblin.csv GoblinCfg open error"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        GoblinCfgRecord r;
        r.mapId = cellInt(csv, row, 0);
        r.value2 = cellInt(csv, row, 2);
        r.value3 = cellInt(csv, row, 3);
        r.value4 = cellFloat(csv, row, 4);
        r.list5 = intList(cellText(csv, row, 5), "#");
        r.value6 = cellInt(csv, row, 6);
        r.value7 = cellInt(csv, row, 7);
        records_[r.mapId] = std::move(r);
    }
    for (const auto& [mapId, map] : global()->getMapCfg()->getMaps())
    {
        // Made as a string: a folder name of any length makes its path.
        const String path = String("GameConfig/csv/Goblin/") + map.serverFolder + "/GoblinCfg.csv";
        Tavik::Csv mapCsv(',');
        if (!mapCsv.open(path.c_str()))
        {
            TABLE_LOG(2, kSourceFile, __LINE__, "GoblinCfg::create %s open error", path.c_str());
            continue;
        }
        for (int32_t row = 0; row < mapCsv.rowCount(); ++row)
        {
            GoblinMapEntry e;
            e.value0 = cellInt(mapCsv, row, 0);
            e.kind = cellInt(mapCsv, row, 1);
            e.text2 = cellText(mapCsv, row, 2);
            e.value3 = cellInt(mapCsv, row, 3);
            if (e.kind == 1)
                kindOne_[mapId].push_back(std::move(e));
            else if (e.kind == 2)
                kindTwo_[mapId].push_back(std::move(e));
        }
    }
    return true;
}

const YaoWanRefreshCfgRecord* YaoWanRefreshCfg::getYaoWanRefreshCfg(int32_t id) const
{
    return findIn(records_, id);
}

bool YaoWanRefreshCfg::create()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/Goblin/YaoGuYaoWanRefresh.csv", kSourceFile, __LINE__,
                   "GoblinCfg::create GameConfig/csv/Goblin/YaoGuYaoWanRefresh.csv GoblinCfg open error"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        YaoWanRefreshCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.value2 = cellInt(csv, row, 2);
        r.groups3 = keyedEntries<YaoWanRefreshGroup>(cellText(csv, row, 3), ";", "#");
        r.list4 = intList(cellText(csv, row, 4), "#");
        r.list5 = intList(cellText(csv, row, 5), "#");
        r.pairs6 = colonPairs(cellText(csv, row, 6));
        r.value7 = cellInt(csv, row, 7);
        r.value8 = cellInt(csv, row, 8);
        r.value9 = cellFloat(csv, row, 9);
        r.value10 = cellInt(csv, row, 10);
        r.pairs11 = colonPairs(cellText(csv, row, 11));
        r.triples12 = intEntries<3>(cellText(csv, row, 12), ";", "#");
        records_[r.id] = std::move(r);
    }
    return true;
}

const TouLingRefreshCfgRecord* TouLingRefreshCfg::getTouLingRefreshCfg(int32_t id) const
{
    return findIn(records_, id);
}

bool TouLingRefreshCfg::create()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/Goblin/TouLingRefresh.csv", kSourceFile, __LINE__,
                   "GoblinCfg::create GameConfig/csv/Goblin/TouLingRefresh.csv GoblinCfg open error"))
        return true;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        TouLingRefreshCfgRecord r;
        r.id = cellInt(csv, row, 0);
        r.name = cellText(csv, row, 1);
        r.value2 = cellInt(csv, row, 2);
        r.list3 = intList(cellText(csv, row, 3), "#");
        r.value4 = static_cast<uint8_t>(cellInt(csv, row, 4));
        r.value5 = static_cast<uint8_t>(cellInt(csv, row, 5));
        records_[r.id] = std::move(r);
    }
    return true;
}

const Type1MonsterCfgRecord* Type1MonsterCfg::getType1MonsterCfg(int32_t id) const
{
    return findIn(records_, id);
}

const FastPathCfgRecord* FastPathCfg::getFastPathCfg(FastPathKey key) const
{
    return findIn(routes_, key);
}

bool FastPathCfg::create()
{
    Tavik::Csv csv(',');
    if (!openOrLog(csv, "GameConfig/csv/MMapUI/MapRouteOptimize.csv", "Common/Goblin/FastPathCfg", __LINE__,
                   "Type1MonsterCfg::create GameConfig/csv/MMapUI/MapRouteOptimize.csv open error"))
        return false;
    for (int32_t row = 0; row < csv.rowCount(); ++row)
    {
        const int32_t source = cellInt(csv, row, 0);
        const std::vector<int32_t> destinations = intList(cellText(csv, row, 1), "#");
        int32_t numbers[4];
        if (destinations.empty() || !readInts(cellText(csv, row, 2), "#", 4, numbers))
            continue;
        for (int32_t destination : destinations)
            routes_.try_emplace(FastPathKey::of(source, destination),
                                FastPathCfgRecord{source, destination, numbers[1], numbers[0], numbers[2], numbers[3]});
    }
    return true;
}
